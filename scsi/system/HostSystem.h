#pragma once

#include "system/ScsiSystem.h"

#include <memory>

namespace quillet {

// Name of the environment variable that selects the simulated system: the path of its
// fixture file.
inline constexpr const char* kFixtureVariable = "QUILLET_FIXTURE";

// The system every exported call works with, opened afresh for each call. With
// QUILLET_FIXTURE set, the simulated system described by that file; a file that cannot be
// read is reported on stderr and leaves the unavailable system. Without it, the
// unavailable system, which has no adapters.
std::unique_ptr<ScsiSystem> openHostSystem();

}  // namespace quillet

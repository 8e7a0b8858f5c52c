#pragma once

#include "host/ScsiHost.h"

#include <memory>

namespace quillet {

// Name of the environment variable that selects the simulated host: the path of its
// fixture file.
inline constexpr const char* kFixtureVariable = "QUILLET_FIXTURE";

// The host every exported call works with, opened afresh for each call. With
// QUILLET_FIXTURE set, the simulated host described by that file; a file that cannot be
// read is reported on stderr and leaves a host without adapters. Without it, the SCSI
// hosts of this Linux system.
std::unique_ptr<ScsiHost> openScsiHost();

}  // namespace quillet

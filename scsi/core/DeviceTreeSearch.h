#pragma once

#include "system/ScsiSystem.h"

#include <optional>
#include <string>

namespace quillet {

// The device description of the first node of the device tree, depth first, whose
// service name equals `driver` without regard to case; nothing when no node matches or
// its description cannot be read.
std::optional<std::string> findDeviceDescription(ScsiSystem& system, const std::string& driver);

}  // namespace quillet

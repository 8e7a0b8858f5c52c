#pragma once

#include "host/DeviceRecord.h"
#include "system/ScsiSystem.h"

#include <optional>
#include <vector>

namespace quillet {

// The logical units the adapter's driver reports, in the order found; empty when it
// reports none, nothing when the adapter cannot be opened or the request fails.
std::optional<std::vector<DeviceRecord>> enumerateDevices(ScsiSystem& system, std::uint32_t adapter);

}  // namespace quillet

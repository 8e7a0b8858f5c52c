#pragma once

#include "system/ScsiSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillet {

// What the registry's SCSI device map says about one adapter.
struct DeviceMapEntry {
    std::string driver;                       // service name of its driver, empty when unknown
    std::optional<std::int32_t> initiatorId;  // from the "Initiator Id N" key of bus 0
};

// Reads the adapter's key "HARDWARE\DEVICEMAP\Scsi\Scsi Port N". A missing key or value
// leaves the field empty; this never fails.
DeviceMapEntry readDeviceMapEntry(ScsiSystem& system, std::uint32_t adapter);

}  // namespace quillet

#pragma once

#include "system/ScsiSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillet {

struct AdapterCapabilities {
    std::uint32_t maximumTransferLength = 0;
    std::int32_t initiatorId = -1;  // the adapter's own id on bus 0, -1 when not known
    std::string displayName;        // at most 255 bytes
};

// Reads the capabilities of adapter `adapter`; nothing when the adapter cannot be opened or
// does not report them. The name and initiator id come from the SCSI device map and the
// device tree; when those say nothing, the name is "Scsi Port N" and the id is -1.
std::optional<AdapterCapabilities> queryAdapterCapabilities(ScsiSystem& system, std::uint32_t adapter);

}  // namespace quillet

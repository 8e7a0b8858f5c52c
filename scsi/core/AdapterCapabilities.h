#pragma once

#include "host/AdapterRecord.h"
#include "system/ScsiSystem.h"

#include <cstdint>
#include <optional>

namespace quillet {

// Reads the capabilities of adapter `adapter`; nothing when the adapter cannot be opened or
// does not report them. The name and initiator id come from the SCSI device map and the
// device tree; when those say nothing, the name is "Scsi Port N" and the id is -1.
std::optional<AdapterCapabilities> queryAdapterCapabilities(ScsiSystem& system, std::uint32_t adapter);

}  // namespace quillet

#pragma once

#include "host/DeviceRecord.h"

#include <cstdint>
#include <span>

namespace quillet {

// A device record with the type and texts of standard inquiry data; bytes past the end of
// `inquiry` read as zero. Bus, target and lun are left for the caller.
DeviceRecord deviceRecordFromInquiry(std::span<const std::uint8_t> inquiry);

}  // namespace quillet

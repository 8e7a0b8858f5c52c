#pragma once

#include "host/DeviceRecord.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quillet {

// The devices listed in a driver's inquiry-data reply of `reply.size()` bytes, bus by bus
// in chain order. The reply comes from outside, so nothing is read beyond it: a bus table
// or chain entry that does not fit ends the listing there, inquiry bytes past the end
// read as zero, a chain that leads back to an entry already visited ends, and the listing
// ends after as many devices as entry headers fit in the reply (buses whose chains share
// entries cannot multiply one reply into millions of records).
std::vector<DeviceRecord> readInquiryData(std::span<const std::uint8_t> reply);

}  // namespace quillet

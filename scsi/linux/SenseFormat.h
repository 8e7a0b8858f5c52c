#pragma once

#include "host/Command.h"

#include <array>
#include <cstdint>
#include <span>

namespace quillet {

// Sense data as the caller receives it: fixed format, 18 bytes. Fixed-format sense is taken
// as it is; descriptor-format sense (response codes 0x72 and 0x73) is turned into fixed
// format with its sense key, additional sense code and qualifier, the information field
// where it fits in four bytes, the sense-key-specific bytes and the filemark, end-of-medium
// and incorrect-length bits. Bytes the device did not send are zero.
std::array<std::uint8_t, kSenseDataLength> fixedFormatSense(std::span<const std::uint8_t> sense);

}  // namespace quillet

#pragma once
// The replies of the FRAM access read into what the window uses: the FRAM size the size
// reply names (1282 / C00) and the image a read reply carries (1280 / C01, two
// hexadecimal digits per byte in its data part).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Result.h"

namespace functions {

// The FRAM size in bytes: 512 for size code 0, 2048 for codes 1 and 2 (four decimal
// digits at the start of the data part); empty for any other code or a reply without one.
std::optional<std::uint16_t> readFramSize(std::span<const std::uint8_t> reply);

// The image of a FRAM of `framSize` bytes: every byte, when the data part holds exactly
// 2 * framSize hexadecimal digits (either case). Otherwise a failure carrying how many
// bytes (at most framSize) lie whole at the front, as the technician is told.
platform::Result<std::vector<std::uint8_t>, std::size_t> readFramImage(std::span<const std::uint8_t> reply,
                                                                       std::size_t framSize);

}  // namespace functions

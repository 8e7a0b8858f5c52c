#pragma once
// The frame that goes on the wire for one request: the request bytes, their
// CRC-16/XMODEM as four upper-case hexadecimal characters (most significant digit
// first) and one 0x00 terminator. The download line sends the same frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace protocol {

// Checksum characters plus terminator behind the request bytes.
inline constexpr std::size_t kFrameTrailerLength = 5;

std::vector<std::uint8_t> buildControllerFrame(std::span<const std::uint8_t> request);

}  // namespace protocol

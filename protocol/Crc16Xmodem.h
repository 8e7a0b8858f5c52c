#pragma once
// The checksum of every controller frame: CRC-16/XMODEM (polynomial 0x1021, initial
// value 0, most significant bit first, no reflection, no final XOR).

#include <cstdint>
#include <span>

namespace protocol {

std::uint16_t crc16Xmodem(std::span<const std::uint8_t> bytes);

}  // namespace protocol

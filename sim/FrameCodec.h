#pragma once
// Device side of the controller frame: request or reply bytes, the CRC-16/XMODEM of
// them as four upper-case hexadecimal characters, then the terminator 0x00.
// The simulated devices keep their own codec on purpose, so that a fault in the
// tool's framing cannot hide behind the same fault in the simulator.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sim {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, most significant bit first,
// no reflection, no final XOR.
std::uint16_t crc16Xmodem(std::span<const std::uint8_t> bytes);

// The checksum as it travels: four upper-case hexadecimal characters, most significant first.
std::string checksumText(std::uint16_t crc);

// bytes + checksum characters + 0x00. A non-zero checksumXor corrupts the checksum
// characters (fault injection) while keeping them valid hexadecimal text.
std::vector<std::uint8_t> encodeFrame(std::span<const std::uint8_t> bytes, std::uint16_t checksumXor = 0);

}  // namespace sim

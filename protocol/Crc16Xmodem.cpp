/*
 * Computes the checksum bit by bit, with no lookup table.
 */
#include "Crc16Xmodem.h"

namespace protocol {

std::uint16_t crc16Xmodem(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : bytes) {
        // Each byte enters the top eight bits; the inner loop shifts them out and folds in 0x1021
        // whenever a one bit leaves.
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (crc & 0x8000) != 0;
            crc = static_cast<std::uint16_t>(crc << 1);
            if (carry) crc = static_cast<std::uint16_t>(crc ^ 0x1021);
        }
    }
    return crc;
}

}  // namespace protocol

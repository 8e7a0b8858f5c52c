/*
 * Builds a frame: the bytes, then their CRC-16/XMODEM as four upper-case hex characters, then a
 * 0x00 terminator.
 */
#include "sim/FrameCodec.h"

#include "sim/FixedText.h"

namespace sim {

// CRC-16/XMODEM: polynomial 0x1021, start value 0, most significant bit first, no final XOR.
// "123456789" gives 0x31C3.
std::uint16_t crc16Xmodem(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc =
                (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
        }
    }
    return crc;
}

std::string checksumText(std::uint16_t crc) {
    std::string text;
    appendHex(text, crc, 4);
    return text;
}

std::vector<std::uint8_t> encodeFrame(std::span<const std::uint8_t> bytes, std::uint16_t checksumXor) {
    std::vector<std::uint8_t> frame(bytes.begin(), bytes.end());
    // checksumXor 0 gives the true checksum, and any other value corrupts it on purpose. A CRC of
    // 0x31C3 with XOR 0 is sent as "31C3".
    const std::string checksum = checksumText(static_cast<std::uint16_t>(crc16Xmodem(bytes) ^ checksumXor));
    frame.insert(frame.end(), checksum.begin(), checksum.end());
    frame.push_back(0x00);
    return frame;
}

}  // namespace sim

/*
 * Copies the request and appends its checksum characters and the terminator; the CRC covers only
 * the request bytes.
 */
#include "ControllerFrame.h"

#include "Crc16Xmodem.h"

namespace protocol {

std::vector<std::uint8_t> buildControllerFrame(std::span<const std::uint8_t> request) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::uint16_t crc = crc16Xmodem(request);

    std::vector<std::uint8_t> frame;
    frame.reserve(request.size() + kFrameTrailerLength);
    frame.assign(request.begin(), request.end());
    // The shifts run 12, 8, 4, 0: a CRC of 0x1A2F yields '1', 'A', '2', 'F'.
    for (int shift = 12; shift >= 0; shift -= 4)
        frame.push_back(static_cast<std::uint8_t>(kHexDigits[(crc >> shift) & 0xF]));
    frame.push_back(0x00);
    return frame;
}

}  // namespace protocol

/*
 * Builds request frames for tests through encodeFrame, and splits reply frames into address,
 * header, status, data and a checksum verdict.
 */
#include "ReplyFrame.h"

#include "sim/FrameCodec.h"

namespace sim::test {

std::vector<std::uint8_t> requestFrame(std::uint8_t address, std::string_view text) {
    std::vector<std::uint8_t> body{address};
    body.insert(body.end(), text.begin(), text.end());
    return encodeFrame(body);
}

std::optional<ReplyFrame> readReply(const std::vector<std::uint8_t>& bytes, RequestForm form) {
    // Numeric replies carry the address and a four-digit code; letter replies carry the address
    // and one letter.
    const std::size_t headerLength = form == RequestForm::Numeric ? 5 : 2;
    // The shortest accepted reply is the header, two status characters, four checksum characters
    // and the 0x00 terminator, which is 12 bytes in numeric form.
    if (bytes.size() < headerLength + 2 + 5 || bytes.back() != 0x00 || (bytes[0] & 0x80) == 0) {
        return std::nullopt;
    }
    const std::string text(bytes.begin(), bytes.end() - 5);
    ReplyFrame reply;
    reply.address = bytes[0];
    reply.header = text.substr(1, headerLength - 1);
    reply.status = text.substr(headerLength, 2);
    reply.data = text.substr(headerLength + 2);
    // The four characters before the terminator, compared with the checksum of every byte ahead of
    // them, the address included.
    const std::string checksum(bytes.end() - 5, bytes.end() - 1);
    reply.checksumRight =
        checksum == checksumText(crc16Xmodem(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 5)));
    return reply;
}

}  // namespace sim::test

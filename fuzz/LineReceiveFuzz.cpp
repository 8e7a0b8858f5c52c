// The controller line's receive path: bytes from the device pass the port's receive
// filter, arrive in chunks of at most 80 bytes and are checked for a reply frame after
// each chunk, as the watch thread and the line do.
// Properties: the frame buffer never holds more than the longest reply and a chunk;
// a frame reported found or bad agrees with a plain reading of the frame rule (start
// byte, terminator, length, checksum characters, status characters); the filter never
// delivers more bytes than it was fed.

#include <algorithm>
#include <deque>
#include <optional>

#include "FuzzInput.h"
#include "platform/comm/ReceiveFilter.h"
#include "protocol/CheckV24Data.h"
#include "protocol/Crc16Xmodem.h"

namespace {

using protocol::LineError;

// The frame at the buffer's front read by the rule, without the line's code.
struct PlainFrame {
    bool wellFormed = false;
    // Known only when the checksum characters are upper-case hexadecimal digits: others
    // read as some other number by the line's rule.
    std::optional<bool> checksumRight;
    bool statusDone = false;
};

int plainHexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

PlainFrame readPlainly(const std::vector<std::uint8_t>& b) {
    PlainFrame frame;
    if (b.empty() || b[0] < 0x80) return frame;
    const auto terminator = std::find(b.begin() + 1, b.end(), std::uint8_t{0});
    if (terminator == b.end()) return frame;
    const auto length = static_cast<std::size_t>(terminator - b.begin());
    if (length < 6) return frame;
    frame.wellFormed = true;
    unsigned written = 0;
    bool plainHex = true;
    for (std::size_t i = length - 4; i < length; ++i) {
        const int digit = plainHexDigit(b[i]);
        plainHex = plainHex && digit >= 0;
        written = written * 16 + static_cast<unsigned>(std::max(digit, 0));
    }
    const unsigned computed = protocol::crc16Xmodem(std::span(b.data(), length - 4));
    if (plainHex) frame.checksumRight = written == computed;
    const bool longHeader = b[1] >= '1' && b[1] <= '9';
    const std::size_t status = longHeader ? 5 : 2;
    frame.statusDone = b[status] == '0' && b[status + 1] == '0';
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    platform::comm::ReceiveFilter filter;
    filter.setFlowControl((input.byte() & 1) != 0);
    const std::size_t chunkSize = 1 + input.byte() % 80;

    std::deque<std::uint8_t> received;
    filter.feed(input.rest(), received);
    fuzz::require(received.size() <= input.rest().size());

    std::vector<std::uint8_t> frameBuffer;
    while (!received.empty()) {
        const std::size_t n = std::min(chunkSize, received.size());
        frameBuffer.insert(frameBuffer.end(), received.begin(), received.begin() + static_cast<std::ptrdiff_t>(n));
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(n));

        const protocol::FrameCheck check = protocol::CheckV24Data(frameBuffer);
        if (check.found || check.error != LineError::None) {
            const PlainFrame plain = readPlainly(frameBuffer);
            fuzz::require(plain.wellFormed);
            const bool mayBeRight = plain.checksumRight.value_or(true);
            if (check.found) fuzz::require(mayBeRight && plain.statusDone);
            if (check.error == LineError::Status) fuzz::require(mayBeRight && !plain.statusDone);
            if (check.error == LineError::Checksum) fuzz::require(!plain.checksumRight.value_or(false));
            // As the line does: a bad frame goes with its error and the buffer is emptied;
            // a good one stays until the next request.
            if (!check.found) frameBuffer.clear();
        } else {
            fuzz::require(frameBuffer.size() <= protocol::kLongestReplyFrame);
        }
        fuzz::require(frameBuffer.size() <= protocol::kLongestReplyFrame + chunkSize);
    }
    return 0;
}

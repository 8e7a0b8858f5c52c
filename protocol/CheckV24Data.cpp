#include "CheckV24Data.h"

#include "Crc16Xmodem.h"
#include "LineTraceTexts.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace protocol {
namespace {

bool isStartByte(std::uint8_t byte) { return (byte & 0x80) != 0; }

// The controller writes the checksum in upper-case hexadecimal. Each character is read
// as c - 48 when it is at most '9', otherwise as c - 55 cut to eight bits; only '0'-'9'
// and 'A'-'F' give their hexadecimal value, so a lower-case checksum reads as a
// different number and the frame counts as corrupted.
std::uint16_t readChecksumCharacters(std::span<const std::uint8_t> characters) {
    int value = 0;
    for (std::uint8_t c : characters) {
        const int digit = c <= '9' ? c - 48 : static_cast<std::uint8_t>(c - 55);
        value = static_cast<std::uint16_t>((value << 4) | digit);
    }
    return static_cast<std::uint16_t>(value);
}

// An incomplete frame: only its last kLongestReplyFrame bytes can still become a valid
// reply.
FrameCheck incomplete(std::vector<std::uint8_t>& b) {
    if (b.size() > kLongestReplyFrame) {
        b.erase(b.begin(), b.end() - static_cast<std::ptrdiff_t>(kLongestReplyFrame));
    }
    return {};
}

}  // namespace

FrameCheck CheckV24Data(std::vector<std::uint8_t>& frameBuffer, const DebugSink& debug) {
    std::vector<std::uint8_t>& b = frameBuffer;
    const std::size_t n = b.size();
    if (n < 7) return {};

    // A start byte so close to the end that no complete frame can follow is not taken
    // as the first start byte.
    std::size_t first = 0;
    while (first < n - 5 && !isStartByte(b[first])) ++first;
    if (first >= n - 5) return incomplete(b);

    std::size_t terminator = first + 1;
    while (terminator < n && b[terminator] != 0x00) ++terminator;
    if (terminator >= n) return incomplete(b);

    // A start byte may be followed by a newer one: the newest before the terminator wins.
    std::size_t start = terminator - 1;
    while (!isStartByte(b[start])) --start;
    const std::size_t length = terminator - start;

    b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(start));
    // Bytes behind a complete frame only wait for the next request, which empties the
    // buffer; past the longest reply they are dropped, so a device that goes on sending
    // cannot grow the buffer while the frame is still held.
    b.resize(std::min(b.size(), std::max(length + 1, kLongestReplyFrame)));

    if (length < 6) {
        if (debug) debug(trace::kIllegalLength);
        b.clear();
        return {};
    }

    const std::span<const std::uint8_t> frame(b.data(), length);
    if (crc16Xmodem(frame.first(length - 4)) != readChecksumCharacters(frame.last(4)))
        return {false, LineError::Checksum};

    // The long reply header carries the command code at 1..4; the buffer holds at least
    // length + 1 >= 7 bytes here, so index 6 is the terminator at worst.
    const bool longHeader = b[1] >= '1' && b[1] <= '9';
    const std::uint8_t status0 = longHeader ? b[5] : b[2];
    const std::uint8_t status1 = longHeader ? b[6] : b[3];
    if (status0 == '0' && status1 == '0') return {true, LineError::None};
    return {false, LineError::Status};
}

}  // namespace protocol

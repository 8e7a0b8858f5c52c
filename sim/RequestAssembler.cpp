#include "sim/RequestAssembler.h"

#include <algorithm>

#include "sim/FixedText.h"
#include "sim/FrameCodec.h"

namespace sim {

namespace {

constexpr std::size_t kChecksumChars = 4;
// Address byte, at least one command character, the checksum characters.
constexpr std::size_t kShortestFrame = 2 + kChecksumChars;

bool isStartByte(std::uint8_t byte) { return (byte & 0x80) != 0; }

}  // namespace

std::vector<std::vector<std::uint8_t>> RequestAssembler::feed(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::uint8_t byte : bytes) {
        buffer_.push_back(byte);
        if (byte == 0x00) {
            takeFrame(buffer_.size() - 1, frames);
        }
    }
    bound();
    return frames;
}

void RequestAssembler::takeFrame(std::size_t terminator, std::vector<std::vector<std::uint8_t>>& frames) {
    // The newest start byte before the terminator begins the frame: a sender that
    // gave up on a request and started again is heard from its new start.
    auto start = std::find_if(buffer_.rbegin() + static_cast<std::ptrdiff_t>(buffer_.size() - terminator),
                              buffer_.rend(), isStartByte);
    if (start != buffer_.rend()) {
        const std::size_t first = static_cast<std::size_t>(buffer_.rend() - start) - 1;
        const std::size_t length = terminator - first;
        if (length >= kShortestFrame) {
            std::span<const std::uint8_t> frame(buffer_.data() + first, length);
            const auto body = frame.first(length - kChecksumChars);
            const auto checksum = frame.last(kChecksumChars);
            const auto received =
                readHex(std::string_view(reinterpret_cast<const char*>(checksum.data()), checksum.size()));
            if (received && *received == crc16Xmodem(body)) {
                frames.emplace_back(body.begin(), body.end());
            }
        }
    }
    buffer_.clear();
}

void RequestAssembler::bound() {
    if (buffer_.size() <= kMaxPending) {
        return;
    }
    // Keep what may still become a frame: the bytes from the newest start byte on.
    auto start = std::find_if(buffer_.rbegin(), buffer_.rend(), isStartByte);
    if (start == buffer_.rend()) {
        buffer_.clear();
        return;
    }
    buffer_.erase(buffer_.begin(), start.base() - 1);
    if (buffer_.size() > kMaxPending) {
        buffer_.clear();
    }
}

}  // namespace sim

/*
 * Reads FRAM replies through ReplyFrame. The size reply's four-digit decimal code becomes a code
 * and a byte count. The read reply's hexadecimal digit pairs become bytes, flagged complete only
 * when the digits match the FRAM size exactly.
 */
#include "FramReplies.h"

#include <string_view>

#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

constexpr std::uint16_t kSmallFram = 512;
constexpr std::uint16_t kLargeFram = 2048;

}  // namespace

std::optional<FramSize> readFramSize(std::span<const std::uint8_t> reply) {
    const protocol::ReplyFrame frame(reply);
    const auto code = frame.decimalAt(frame.dataBegin(), 4);
    // Codes 1 and 2 both mean 2048 bytes; only 0 means 512.
    if (!code || *code > 2) return std::nullopt;
    return FramSize{static_cast<std::uint16_t>(*code), *code == 0 ? kSmallFram : kLargeFram};
}

FramImage readFramImage(std::span<const std::uint8_t> reply, std::size_t framSize) {
    const std::string_view data = protocol::ReplyFrame(reply).data();
    FramImage image;
    // Stops at a lone trailing digit, at the first pair that is not hexadecimal, or once framSize
    // bytes are taken.
    for (std::size_t i = 0; i + 1 < data.size() && image.bytes.size() < framSize; i += 2) {
        const auto byte = protocol::hexNumber(data.substr(i, 2));
        if (!byte) break;
        image.bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    // With framSize 512, data of 1026 digits still yields 512 bytes, but complete is false.
    image.complete = image.bytes.size() == framSize && data.size() == 2 * framSize;
    return image;
}

}  // namespace functions

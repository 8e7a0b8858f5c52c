#include "FramReplies.h"

#include <string_view>

#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

constexpr std::uint16_t kSmallFram = 512;
constexpr std::uint16_t kLargeFram = 2048;

}  // namespace

std::optional<std::uint16_t> readFramSize(std::span<const std::uint8_t> reply) {
    const protocol::ReplyFrame frame(reply);
    const auto code = frame.decimalAt(frame.dataBegin(), 4);
    if (!code || *code > 2) return std::nullopt;
    return *code == 0 ? kSmallFram : kLargeFram;
}

platform::Result<std::vector<std::uint8_t>, std::size_t> readFramImage(std::span<const std::uint8_t> reply,
                                                                       std::size_t framSize) {
    const std::string_view data = protocol::ReplyFrame(reply).data();
    std::vector<std::uint8_t> image;
    for (std::size_t i = 0; i + 1 < data.size() && image.size() < framSize; i += 2) {
        const auto byte = protocol::hexNumber(data.substr(i, 2));
        if (!byte) break;
        image.push_back(static_cast<std::uint8_t>(*byte));
    }
    if (image.size() != framSize || data.size() != 2 * framSize) return platform::failure(image.size());
    return image;
}

}  // namespace functions

#include "AutodetectReplies.h"

#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

constexpr std::size_t kTextLength = 16;
constexpr std::size_t kCodeLength = 6;
// The replies to 1011 and 1020 have the long header; the probe's text starts at 12.
constexpr std::size_t kDataIndex = protocol::replyDataIndexFor(protocol::kModelTessiva);
constexpr std::size_t kProbeTextIndex = 12;
constexpr std::string_view kIrlendCode = "050500";

// Up to `count` characters of the data part from the frame's index `index`.
std::string dataText(std::span<const std::uint8_t> reply, std::size_t index, std::size_t count) {
    const protocol::ReplyFrame frame(reply);
    const std::string_view data = frame.data();
    if (index < frame.dataBegin() || index - frame.dataBegin() >= data.size()) return {};
    return std::string(data.substr(index - frame.dataBegin(), count));
}

}  // namespace

std::string readIdentification(std::span<const std::uint8_t> reply) { return dataText(reply, kDataIndex, kTextLength); }

std::string readKindCode(std::span<const std::uint8_t> reply) { return dataText(reply, kDataIndex, kCodeLength); }

const protocol::ModelFamily& familyOfKindCode(std::string_view kindCode) {
    return *protocol::modelFamily(kindCode == kIrlendCode ? protocol::kModelTessiva : protocol::kModelVarnis);
}

std::string readProbeText(std::span<const std::uint8_t> reply) { return dataText(reply, kProbeTextIndex, kTextLength); }

}  // namespace functions

/*
 * Wraps a ControllerDevice. The controller hears every request first, and only a reply that begins
 * with replyStart is replaced by one freshly encoded frame of replyStart followed by data.
 */
#include "ReplyRewrite.h"

#include <algorithm>

#include "sim/FrameCodec.h"

namespace functions::testing {

ReplyRewrite::ReplyRewrite(const sim::ControllerConfig& config, std::string replyStart, std::string data)
    : controller_(config), replyStart_(std::move(replyStart)), data_(std::move(data)) {}

sim::TransmissionPlan ReplyRewrite::hear(std::span<const std::uint8_t> bytes) {
    sim::TransmissionPlan plan = controller_.hear(bytes);
    const std::vector<std::uint8_t> reply = sim::joinedBytes(plan);
    // A shorter reply, an empty plan, or one with another start passes through unchanged.
    if (reply.size() < replyStart_.size() ||
        !std::equal(replyStart_.begin(), replyStart_.end(), reply.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
        return plan;
    const std::string rewritten = replyStart_ + data_;
    // The rewritten reply goes out as a single piece, however many pieces the original came in.
    return {{.bytes = sim::encodeFrame(std::vector<std::uint8_t>(rewritten.begin(), rewritten.end()))}};
}

}  // namespace functions::testing

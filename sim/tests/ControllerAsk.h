#pragma once
// Test helper: one request to a simulated controller and its reply, without a line.

#include <optional>
#include <string_view>

#include "ReplyFrame.h"
#include "sim/ControllerDevice.h"

namespace sim::test {

inline RequestForm formOf(const ControllerDevice& device) {
    return device.config().kind == ControllerKind::Jostra ? RequestForm::Letter : RequestForm::Numeric;
}

// Sends the request text to the device's own address; nothing when it does not answer.
inline std::optional<ReplyFrame> ask(ControllerDevice& device, std::string_view text) {
    const TransmissionPlan plan = device.hear(requestFrame(device.config().addressByte(), text));
    if (plan.empty()) {
        return std::nullopt;
    }
    return readReply(joinedBytes(plan), formOf(device));
}

inline ControllerConfig controller(unsigned id, ControllerKind kind, std::size_t framSize = 512) {
    ControllerConfig config;
    config.id = id;
    config.kind = kind;
    config.framSize = framSize;
    return config;
}

}  // namespace sim::test

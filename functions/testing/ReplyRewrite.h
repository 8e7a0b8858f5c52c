#pragma once
// A simulated controller whose reply to one command carries other data: the reply keeps
// its header and status and gets a correct checksum, so the tool takes it as valid and
// only its reader meets the data (a gate value of letters, a set cut short).

#include <string>

#include "sim/ControllerConfig.h"
#include "sim/ControllerDevice.h"

namespace functions::testing {

class ReplyRewrite : public sim::LineDevice {
public:
    // `replyStart`: the reply's bytes in front of its data (address byte, command code or
    // group letter, status "00"), as the controller sends them.
    ReplyRewrite(const sim::ControllerConfig& config, std::string replyStart, std::string data);

    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    std::optional<unsigned> answersToId() const override { return controller_.answersToId(); }

private:
    sim::ControllerDevice controller_;
    std::string replyStart_;
    std::string data_;
};

}  // namespace functions::testing

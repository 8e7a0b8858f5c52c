/*
 * Turns each call from the line into a plan of transmissions with zero delay. holding_ carries the
 * pause from hear to linesChanged, so XON follows only an earlier XOFF.
 */
#include "LineProbe.h"

#include <string>

#include "platform/comm/CommPort.h"

namespace sim::test {

namespace {

Transmission text(const std::string& line) { return {std::chrono::milliseconds(0), {line.begin(), line.end()}}; }

}  // namespace

TransmissionPlan LineProbe::hear(std::span<const std::uint8_t> bytes) {
    TransmissionPlan plan;
    std::string heard;
    // Each 'S' queues XOFF and "held\n" at once, and the other bytes gather into one "heard" line
    // after them. For example, "aSb" gives XOFF, "held\n", then "heard ab\n".
    for (std::uint8_t byte : bytes) {
        if (byte == 'S') {
            holding_ = true;
            plan.push_back({std::chrono::milliseconds(0), {platform::comm::kXoff}});
            plan.push_back(text("held\n"));
        } else {
            heard += static_cast<char>(byte);
        }
    }
    if (!heard.empty()) {
        plan.push_back(text("heard " + heard + "\n"));
    }
    return plan;
}

TransmissionPlan LineProbe::linesChanged(const ToolLines& lines) {
    TransmissionPlan plan;
    // XON goes out before the line report, and only once per hold.
    if (holding_) {
        holding_ = false;
        plan.push_back({std::chrono::milliseconds(0), {platform::comm::kXon}});
    }
    plan.push_back(text(std::string("DTR=") + (lines.dtr ? "1" : "0") + " RTS=" + (lines.rts ? "1" : "0") +
                        " XONXOFF=" + (lines.xonXoffOutput ? "1" : "0") + "\n"));
    return plan;
}

}  // namespace sim::test

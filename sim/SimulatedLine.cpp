/*
 * Passes the line's traffic to every device under the one lock. Heard bytes and changes of the
 * tool's lines go through askEach. Each answer that has gone out is reported back to the device
 * that planned it. The violation count is summed over all devices.
 */
#include "sim/SimulatedLine.h"

namespace sim {

TransmissionPlan SimulatedLine::hear(std::span<const std::uint8_t> bytes) {
    // Only heard bytes add the turnaround; a change of lines is answered without it.
    return askEach([&](LineDevice& device) { return device.hear(bytes); }, true);
}

TransmissionPlan SimulatedLine::linesChanged(const ToolLines& lines) {
    return askEach([&](LineDevice& device) { return device.linesChanged(lines); }, false);
}

void SimulatedLine::sent(const Transmission& transmission) {
    if (!transmission.endsAnswer) return;
    std::lock_guard lock(mutex_);
    // sender is the device's index that askEach stamped; an index past the devices is ignored.
    if (transmission.sender < devices_.size()) devices_[transmission.sender]->answerSent();
}

void SimulatedLine::setDefaultTurnaround(std::chrono::milliseconds turnaround) {
    std::lock_guard lock(mutex_);
    defaultTurnaround_ = turnaround;
}

unsigned SimulatedLine::protocolViolations() {
    std::lock_guard lock(mutex_);
    unsigned count = 0;
    for (const auto& device : devices_) count += device->protocolViolations();
    return count;
}

}  // namespace sim

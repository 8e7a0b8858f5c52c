#include "sim/SimulatedLine.h"

namespace sim {

TransmissionPlan SimulatedLine::hear(std::span<const std::uint8_t> bytes) {
    return askEach([&](LineDevice& device) { return device.hear(bytes); });
}

TransmissionPlan SimulatedLine::linesChanged(const ToolLines& lines) {
    return askEach([&](LineDevice& device) { return device.linesChanged(lines); });
}

}  // namespace sim

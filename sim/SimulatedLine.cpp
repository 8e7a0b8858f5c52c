#include "sim/SimulatedLine.h"

namespace sim {

TransmissionPlan SimulatedLine::hear(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    TransmissionPlan plan;
    for (const auto& device : devices_) {
        TransmissionPlan answer = device->hear(bytes);
        plan.insert(plan.end(), std::make_move_iterator(answer.begin()), std::make_move_iterator(answer.end()));
    }
    return plan;
}

}  // namespace sim

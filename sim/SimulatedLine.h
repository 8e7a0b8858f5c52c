#pragma once
// The devices that share one serial line. Bytes sent on the line and changes of the
// tool's lines reach every device; their answers go out one after the other. Safe to
// use from a server thread and a test thread at once: every access goes through one lock.

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "sim/LineDevice.h"

namespace sim {

class SimulatedLine {
public:
    // Puts a device on the line and returns it; it lives as long as the line.
    // Read its state through inspect() while a LineServer serves the line.
    template <class Device>
    Device& add(std::unique_ptr<Device> device) {
        Device& added = *device;
        std::lock_guard lock(mutex_);
        devices_.push_back(std::move(device));
        return added;
    }

    TransmissionPlan hear(std::span<const std::uint8_t> bytes);
    TransmissionPlan linesChanged(const ToolLines& lines);

    // Runs f under the line's lock, so it sees the devices between two requests.
    template <class F>
    decltype(auto) inspect(F&& f) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)();
    }

private:
    // Asks every device in turn; their answers follow each other in that order.
    template <class Ask>
    TransmissionPlan askEach(Ask&& ask) {
        std::lock_guard lock(mutex_);
        TransmissionPlan plan;
        for (const auto& device : devices_) {
            TransmissionPlan answer = ask(*device);
            plan.insert(plan.end(), std::make_move_iterator(answer.begin()), std::make_move_iterator(answer.end()));
        }
        return plan;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<LineDevice>> devices_;
};

}  // namespace sim

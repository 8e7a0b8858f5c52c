#pragma once
// The devices that share one serial line. Bytes sent on the line and changes of the
// tool's lines reach every device; their answers go out one after the other. Safe to
// use from a server thread and a test thread at once: every access goes through one lock.

#include <chrono>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "sim/LineDevice.h"

namespace sim {

// A device's turnaround on a paced line when its description names none.
inline constexpr std::chrono::milliseconds kPacedTurnaround{3};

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
    // Whoever carries out the plans calls this for each transmission once it has written
    // it, so the device that planned an answer knows it has gone out.
    void sent(const Transmission& transmission);

    // On a paced line each device answers a request after its turnaround: its own, or
    // this one (zero until set: a line that delivers at once answers at once).
    void setDefaultTurnaround(std::chrono::milliseconds turnaround);
    // The protocol violations all devices recorded.
    unsigned protocolViolations();

    // Runs f under the line's lock, so it sees the devices between two requests.
    template <class F>
    decltype(auto) inspect(F&& f) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)();
    }

private:
    // Asks every device in turn; their answers follow each other in that order.
    template <class Ask>
    TransmissionPlan askEach(Ask&& ask, bool afterTurnaround) {
        std::lock_guard lock(mutex_);
        TransmissionPlan plan;
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            TransmissionPlan answer = ask(*devices_[i]);
            if (answer.empty()) continue;
            if (afterTurnaround) answer.front().pauseBefore += devices_[i]->turnaround().value_or(defaultTurnaround_);
            for (Transmission& transmission : answer) transmission.sender = i;
            plan.insert(plan.end(), std::make_move_iterator(answer.begin()), std::make_move_iterator(answer.end()));
        }
        return plan;
    }

    std::mutex mutex_;
    std::chrono::milliseconds defaultTurnaround_{0};
    std::vector<std::unique_ptr<LineDevice>> devices_;
};

}  // namespace sim

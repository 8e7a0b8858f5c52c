#pragma once
// A device on the simulated serial line. Everything sent on the line reaches every
// device (a shared line); each device decides for itself whether the bytes concern it
// and answers with a transmission plan: the bytes it puts on the line and the pauses
// in front of them. Devices are pure: no threads, no clocks; LineServer carries out
// the plan on a real port.

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace sim {

struct Transmission {
    std::chrono::milliseconds pauseBefore{0};  // after the previous transmission (or the request)
    std::vector<std::uint8_t> bytes;
};

using TransmissionPlan = std::vector<Transmission>;

// All bytes of a plan in order, without the pauses.
std::vector<std::uint8_t> joinedBytes(const TransmissionPlan& plan);

class LineDevice {
public:
    virtual ~LineDevice() = default;
    LineDevice() = default;
    LineDevice(const LineDevice&) = delete;
    LineDevice& operator=(const LineDevice&) = delete;

    // Bytes heard on the line since the last call, in arrival order (any cut).
    virtual TransmissionPlan hear(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace sim

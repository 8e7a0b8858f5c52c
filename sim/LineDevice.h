#pragma once
// A device on the simulated serial line. Everything sent on the line reaches every
// device (a shared line); each device decides for itself whether the bytes concern it
// and answers with a transmission plan: the bytes it puts on the line and the pauses
// in front of them. Devices are pure: no threads, no clocks; LineServer carries out
// the plan on a real port.
//
// Besides the bytes, a device sees the tool's modem-control outputs and whether the
// tool obeys XON/XOFF, as far as the port shows them (see LineServer). A device paces
// the tool by putting XOFF (0x13) and XON (0x11) into its plan like any other bytes.

#include <chrono>
#include <cstdint>
#include <optional>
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

// The tool's side of the line as a device sees it, besides the bytes.
struct ToolLines {
    bool dtr = false;
    bool rts = false;
    bool xonXoffOutput = false;  // the tool holds its output on XOFF until XON

    friend bool operator==(const ToolLines&, const ToolLines&) = default;
};

class LineDevice {
public:
    virtual ~LineDevice() = default;
    LineDevice() = default;
    LineDevice(const LineDevice&) = delete;
    LineDevice& operator=(const LineDevice&) = delete;

    // Bytes heard on the line since the last call, in arrival order (any cut).
    virtual TransmissionPlan hear(std::span<const std::uint8_t> bytes) = 0;

    // The tool changed a modem-control output or its flow control; `lines` is the whole
    // new state. A device that ignores the lines keeps the default.
    virtual TransmissionPlan linesChanged(const ToolLines& /*lines*/) { return {}; }

    // The device id (address byte 0x80 | id) this device answers to, so that a line can
    // refuse two devices that would answer the same request; none for a device that
    // answers to no address byte.
    virtual std::optional<unsigned> answersToId() const { return std::nullopt; }
};

}  // namespace sim

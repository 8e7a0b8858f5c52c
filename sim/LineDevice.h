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
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim {

struct Transmission {
    std::chrono::milliseconds pauseBefore{0};  // after the previous transmission (or the request)
    std::vector<std::uint8_t> bytes;
    // The last piece of an answer the tool waits for before it sends again; its device
    // hears of it through answerSent once it has gone out (see SimulatedLine::sent).
    bool endsAnswer = false;
    // Which device of its line planned it (set by SimulatedLine).
    std::size_t sender = 0;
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

    // A transmission of this device marked endsAnswer has been handed to the line.
    virtual void answerSent() {}
    // Requests or lines that reached the device before it had answered the one before,
    // which a device that takes one at a time may lose: faults of the tool.
    virtual unsigned protocolViolations() const { return 0; }

    // The device's own time between the end of a request and its answer; none: the line's
    // default (a few milliseconds on a paced line, nothing on a line that delivers at
    // once). Given as turnaround=MS in any device's description.
    std::optional<std::chrono::milliseconds> turnaround() const { return turnaround_; }
    void setTurnaround(std::chrono::milliseconds turnaround) { turnaround_ = turnaround; }

private:
    std::optional<std::chrono::milliseconds> turnaround_;
};

}  // namespace sim

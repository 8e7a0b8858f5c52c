#pragma once
// The turns of a dialogue on a paced line, from the stretches of bytes the paced terminal
// reports (sim::PacedPort): the tool's turns (from the end of the device's answer to the
// start of the tool's next request) and the device's (from the end of a request to the
// start of its answer), the wire time of every byte, and where the rest went.
//
// A strictly alternating dialogue cannot finish faster than its bytes and the device's own
// turns: elapsed / (wire + device) below 1.0 means the tool sent before the answer to its
// last request had arrived (an overlap), which the benches report as a fault.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PacedPort.h"

namespace bench {

using Clock = std::chrono::steady_clock;

struct TurnSplit {
    std::size_t bytes = 0;              // both directions, from the exchange's start
    Clock::duration wire{};             // their time on the wire
    Clock::duration exchange{};         // first byte of the exchange onto the wire to the last one arrived
    Clock::duration startUp{};          // the run's start to the exchange's first byte
    Clock::duration end{};              // the last byte's arrival to the run's end
    Clock::duration device{};           // the device's turns, summed
    std::vector<Clock::duration> tool;  // the tool's turn in each exchange
    // Requests the tool wrote while its request before was still on the wire: it cannot
    // have had the answer to that one.
    std::size_t overlaps = 0;
    // Requests the tool wrote before the device's last bytes had arrived: in a dialogue of
    // frames, before the answer was complete; after a greeting, before its line end.
    std::size_t early = 0;
    // The tool's bytes alone: their wire time, and the exchange's start to the last one arrived.
    Clock::duration toDeviceWire{};
    Clock::duration toDeviceSpan{};

    // elapsed / (wire + device) of the exchange: 1.0 is the line's own speed.
    double ratio() const;
    Clock::duration toolSum() const;
    Clock::duration toolMedian() const;
    // The split on two lines, indented, for a bench's report.
    std::string describe() const;
};

class WireTurns {
public:
    // Pass to sim::PacedPort as its observer.
    void add(const sim::PacedPort::Stretch& stretch);
    void reset();

    // The split of what was recorded between `runStart` and `runEnd`; the exchange begins
    // with the first stretch towards the device after `skipToDevice` bytes towards it (what
    // the tool sends before the dialogue proper, such as requests it does not wait for).
    TurnSplit split(Clock::time_point runStart, Clock::time_point runEnd, std::size_t skipToDevice = 0) const;

private:
    mutable std::mutex mutex_;
    std::vector<sim::PacedPort::Stretch> stretches_;
};

// Milliseconds, for printing.
double ms(Clock::duration d);

}  // namespace bench

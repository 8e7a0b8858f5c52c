#pragma once
// Serves simulated devices on the far end of the test wire in step with the test, for
// runs that must take no real time for the device's pauses nor for the tool's time-outs:
// each step lets the devices see the tool's lines, hear what the tool wrote and puts
// their answers on the wire. A pause the devices ask for (between the pieces of an
// answer, before an XON) lasts until the next step, and a transmission goes only once
// the tool has taken the one before, so the line sees the answers cut as the device cut
// them. What the test does between steps (pump the loop, tick the manual clock) is its
// own.

#include <deque>

#include "serial/testing/TestWire.h"
#include "sim/LineDevice.h"
#include "sim/SimulatedLine.h"

namespace download::testing {

class SteppedServer {
public:
    // Serves `devices` on the far end of `wire` (the current one at each step).
    SteppedServer(serial::testing::TestWire& wire, sim::SimulatedLine& devices) : wire_(wire), devices_(devices) {}

    // One step; false when nothing moved (no line change, no byte heard or sent).
    bool step();
    // The devices have nothing left to send.
    bool quiet() const { return queue_.empty(); }

private:
    bool noticeLines();
    bool hearWaiting();
    bool sendDue();
    void enqueue(sim::TransmissionPlan plan);

    serial::testing::TestWire& wire_;
    sim::SimulatedLine& devices_;
    std::deque<sim::Transmission> queue_;
    sim::ToolLines lines_;
};

}  // namespace download::testing

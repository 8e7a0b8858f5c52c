#pragma once
// The fixture of the function-window tests: the headless application with the program's
// language module and profile, and simulated controllers on the line COM1 leads to.
//
// The devices answer in step with the test, so every run takes the same path: whenever
// the user-interface loop has nothing to do, the fixture lets the devices hear what the
// tool wrote. A device that answers has its reply put on the wire (a reply in pieces
// piece by piece, each once the line has taken the one before), and the fixture waits
// until the line has handed it over as a message; when nobody answers, the manual clock
// moves on one timer tick, so time-outs cost no real time. On a paced wire
// (wire.farEnd().setPaced(true)) requests and replies take the line's time, in real time.

#include <cstdint>
#include <string>
#include <vector>

#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"
#include "sim/ControllerConfig.h"
#include "sim/SimulatedLine.h"

namespace functions::testing {

class FunctionWindowTest : public serial::testing::SerialAppTest {
protected:
    FunctionWindowTest();

    // Puts a controller on the line.
    void addController(const sim::ControllerConfig& config);
    // From now on, idle loops let the devices answer (or the clock tick) until stopDevices().
    // A second call while they run starts afresh: still one step per idle loop.
    void runDevices();
    void stopDevices() { running_ = false; }

    // Every request the tool wrote, as text after the address byte (checksum and
    // terminator cut off), with its address byte.
    struct Request {
        std::uint8_t address;
        std::string text;
        friend bool operator==(const Request&, const Request&) = default;
    };
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<std::string> requestsTo(std::uint8_t address) const;
    void clearRequests() { requests_.clear(); }

    serial::testing::TestWire wire;
    sim::SimulatedLine line;

private:
    // What happens in one idle step of the devices' run `run` (an older run ends there).
    void serviceLine(unsigned run);
    void writeReply(const sim::TransmissionPlan& plan);
    void recordRequests(const std::vector<std::uint8_t>& bytes);

    bool running_ = false;
    unsigned run_ = 0;
    bool replyUnderway_ = false;  // a reply was written; the tool has not sent since
    std::vector<std::uint8_t> partial_;
    std::vector<Request> requests_;
};

}  // namespace functions::testing

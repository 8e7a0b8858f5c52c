#pragma once
// What the controller line tests share besides the owner window (protocol/testing): a
// trace sink that keeps the records, and a simulated controller serving the far end of
// the test wire.

#include <functional>
#include <mutex>
#include <vector>

#include "protocol/JB_V24.h"
#include "protocol/testing/LineOwner.h"
#include "serial/TraceSink.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace protocol::testing {

class RecordingTraceSink final : public serial::TraceSink {
public:
    void AddRecord(serial::TraceRecord record) override;
    std::vector<serial::TraceRecord> records() const;
    std::size_t byteCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<serial::TraceRecord> records_;
};

// One controller on a simulated line, answering on the given port.
class SimulatedController {
public:
    SimulatedController(platform::comm::CommPort& port, sim::ControllerConfig config);

private:
    sim::SimulatedLine line_;
    sim::LineServer server_;
};

// A reply frame as a controller sends it: the body with its checksum and terminator.
Bytes replyFrame(std::string_view body, std::uint8_t address = 0x85);

}  // namespace protocol::testing

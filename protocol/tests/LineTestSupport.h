#pragma once
// What the controller line tests share: an owner window that records the line's messages
// the way a function window reads them, a trace sink that keeps the records, and a
// simulated controller serving the far end of the test wire.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/Window.h"
#include "protocol/JB_V24.h"
#include "protocol/TraceSink.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace protocol::testing {

using Bytes = std::vector<std::uint8_t>;

// Copies every frame from the current controller line as it is handed over.
class LineOwner final : public platform::Window {
public:
    struct Error {
        LineError code;
        platform::LParam lParam;
        Bytes frame;
    };

    bool create();

    std::vector<Bytes> frames;
    std::vector<Error> errors;
    std::vector<platform::LParam> progress;
    // Runs inside the handling of WM_LINE_ERROR, after the error is recorded.
    std::function<void()> onError;

protected:
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
};

class RecordingTraceSink final : public TraceSink {
public:
    void AddRecord(TraceRecord record) override;
    std::vector<TraceRecord> records() const;
    std::size_t byteCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<TraceRecord> records_;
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

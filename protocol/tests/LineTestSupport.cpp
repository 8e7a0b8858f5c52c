/*
 * Serves the controller line tests: an owner window that keeps each frame, error and progress
 * message it gets, a trace sink that keeps records under a lock, and a simulated controller on the
 * test wire. For each message, the owner copies the newest open line's frame.
 */
#include "LineTestSupport.h"

#include <memory>

#include "protocol/ControllerFrame.h"

namespace protocol::testing {

bool LineOwner::create() {
    platform::WindowParams params;
    params.text = "function window";
    return createWindow(params);
}

platform::LResult LineOwner::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // With no open line, the copy is empty.
    const auto* line = dynamic_cast<const JB_V24*>(Line::newestOpen());
    const Bytes current = line != nullptr ? line->CopyFrame() : Bytes{};
    switch (message) {
    case WM_LINE_FRAME: frames.push_back(current); break;
    case WM_LINE_ERROR:
        // Keeps the frame only when lParam is nonzero, so a timeout, sent with zero, stores none.
        // onError runs after the push, so a handler already sees this error counted.
        errors.push_back({static_cast<LineError>(wParam), lParam, lParam != 0 ? current : Bytes{}});
        if (onError) onError();
        break;
    case WM_LINE_PROGRESS: progress.push_back(lParam); break;
    default: break;
    }
    return 0;
}

void RecordingTraceSink::AddRecord(TraceRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<TraceRecord> RecordingTraceSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t RecordingTraceSink::byteCount() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    // Twenty bytes traced as records of 8, 8 and 4 sum to 20.
    for (const TraceRecord& record : records_) count += record.count;
    return count;
}

SimulatedController::SimulatedController(platform::comm::CommPort& port, sim::ControllerConfig config)
    : server_(port, line_) {
    line_.add(std::make_unique<sim::ControllerDevice>(std::move(config)));
}

Bytes replyFrame(std::string_view body, std::uint8_t address) {
    Bytes request{address};
    request.insert(request.end(), body.begin(), body.end());
    return buildControllerFrame(request);
}

}  // namespace protocol::testing

#include "LineTestSupport.h"

#include <memory>

#include "protocol/ControllerFrame.h"

namespace protocol::testing {

void RecordingTraceSink::AddRecord(serial::TraceRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<serial::TraceRecord> RecordingTraceSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t RecordingTraceSink::byteCount() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const serial::TraceRecord& record : records_) count += record.count;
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

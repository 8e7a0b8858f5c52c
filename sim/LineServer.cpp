#include "sim/LineServer.h"

#include <algorithm>

namespace sim {

namespace {
// Without pending answers the wait is bounded only so that a lost wake-up cannot
// stall shutdown for long.
constexpr std::chrono::milliseconds kIdleWait{1000};
}  // namespace

LineServer::LineServer(platform::comm::CommPort& port, SimulatedLine& line, Trace trace)
    : port_(port), line_(line), trace_(std::move(trace)), thread_([this] { run(); }) {}

LineServer::~LineServer() { stop(); }

void LineServer::stop() {
    stopping_ = true;
    port_.wake();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LineServer::run() {
    using platform::comm::WaitResult;
    while (!stopping_) {
        const WaitResult result = port_.waitReceive(waitBound());
        if (stopping_ || result == WaitResult::Gone) {
            return;
        }
        if (result == WaitResult::Received) {
            hearWaiting();
        }
        sendDue();
    }
}

std::chrono::milliseconds LineServer::waitBound() const {
    if (queue_.empty()) {
        return kIdleWait;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(queue_.front().due - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

void LineServer::hearWaiting() {
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(port_.bytesWaiting(), 1));
    bytes.resize(port_.read(bytes));
    if (bytes.empty()) {
        return;
    }
    if (trace_) {
        trace_(Direction::Heard, bytes);
    }
    // Answers follow each other on the wire: each pause counts from the end of the
    // transmission planned before it.
    Clock::time_point at = queue_.empty() ? Clock::now() : std::max(Clock::now(), queue_.back().due);
    for (Transmission& transmission : line_.hear(bytes)) {
        at += transmission.pauseBefore;
        queue_.push_back({at, std::move(transmission.bytes)});
    }
}

void LineServer::sendDue() {
    while (!queue_.empty() && queue_.front().due <= Clock::now() && !stopping_) {
        const std::vector<std::uint8_t>& bytes = queue_.front().bytes;
        const std::size_t written = port_.write(bytes);
        if (trace_) {
            trace_(Direction::Sent, std::span(bytes).first(written));
        }
        queue_.pop_front();
    }
}

}  // namespace sim

/*
 * Runs the server thread: each turn waits on the port up to waitBound, passes line changes and
 * then received bytes to the SimulatedLine, and writes the queued transmissions that are due.
 * Plans from both sources join one queue, so a later answer waits behind earlier ones, and
 * frontDue_ holds the due time of the queue's head only. Announced lines cross threads under
 * announcedLock_; all other state belongs to the server thread.
 */
#include "sim/LineServer.h"

#include <algorithm>
#include <utility>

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
    noticeLines();
    while (!stopping_) {
        const WaitResult result = port_.waitReceive(waitBound());
        if (stopping_ || result == WaitResult::Gone) {
            return;
        }
        // Checked on every wake-up, including timeouts and a wake() from announceLines, which
        // brings no bytes.
        noticeLines();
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
    // Rounded up so the wait never ends just before the head is due; 2.3 ms left waits 3 ms, and a
    // head already overdue gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(frontDue_ - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

void LineServer::hearWaiting() {
    // At least one byte, so a read is still tried when the count is 0; an empty read leaves
    // nothing to hear.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(port_.bytesWaiting(), 1));
    bytes.resize(port_.read(bytes));
    if (bytes.empty()) {
        return;
    }
    if (trace_) {
        trace_(Direction::Heard, bytes);
    }
    enqueue(line_.hear(bytes));
}

void LineServer::announceLines(const ToolLines& lines) {
    {
        std::lock_guard lock(announcedLock_);
        announced_ = lines;
    }
    port_.wake();
}

void LineServer::noticeLines() {
    const platform::comm::FarEndLines seen = port_.farEndLines();
    ToolLines now = lines_;
    bool announced = false;
    {
        std::lock_guard lock(announcedLock_);
        if (announced_) now = *announced_;
        announced = std::exchange(announced_, std::nullopt).has_value();
    }
    now.dtr = seen.dtr.value_or(now.dtr);
    now.rts = seen.rts.value_or(now.rts);
    now.xonXoffOutput = seen.xonXoffOutput.value_or(now.xonXoffOutput);
    if (now != lines_ || announced) {
        lines_ = now;
        enqueue(line_.linesChanged(now));
    }
}

// Answers follow each other on the wire, behind those already planned.
void LineServer::enqueue(TransmissionPlan plan) {
    if (plan.empty()) {
        return;
    }
    if (queue_.empty()) {
        // Only an empty queue starts the clock here; behind a busy queue, the plan's first pause
        // is counted in sendDue from the write before it.
        frontDue_ = Clock::now() + plan.front().pauseBefore;
    }
    queue_.insert(queue_.end(), std::make_move_iterator(plan.begin()), std::make_move_iterator(plan.end()));
}

void LineServer::sendDue() {
    while (!queue_.empty() && frontDue_ <= Clock::now() && !stopping_) {
        const std::vector<std::uint8_t>& bytes = queue_.front().bytes;
        const std::size_t written = port_.write(bytes);
        if (trace_) {
            trace_(Direction::Sent, std::span(bytes).first(written));
        }
        line_.sent(queue_.front());
        queue_.pop_front();
        if (!queue_.empty()) {
            frontDue_ = Clock::now() + queue_.front().pauseBefore;
        }
    }
}

}  // namespace sim

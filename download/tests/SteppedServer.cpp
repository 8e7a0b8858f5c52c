/*
 * Each step runs three phases in a fixed order: the tool's control lines, then the bytes the tool
 * wrote, then the answers that are due. Line changes and heard bytes each turn into a transmission
 * plan from the devices, and the plan is appended to one queue. Sending drains that queue from the
 * front, so answers leave in the order the devices planned them.
 */
#include "SteppedServer.h"

#include <chrono>
#include <thread>

namespace download::testing {

using namespace std::chrono_literals;

namespace {
// How long (real time) the tool's line may take to take what is on the wire.
constexpr auto kTakeBound = 500ms;
}  // namespace

// All three phases run on every step, even after an earlier one moved something, so a single step
// can hear bytes and answer them.
bool SteppedServer::step() {
    const bool linesMoved = noticeLines();
    const bool heard = hearWaiting();
    const bool sent = sendDue();
    return linesMoved || heard || sent;
}

bool SteppedServer::noticeLines() {
    const platform::comm::FarEndLines seen = wire_.farEnd().farEndLines();
    sim::ToolLines now = lines_;
    // A line the far end does not report keeps its last known value, so the devices are told only
    // about real changes.
    now.dtr = seen.dtr.value_or(now.dtr);
    now.rts = seen.rts.value_or(now.rts);
    now.xonXoffOutput = seen.xonXoffOutput.value_or(now.xonXoffOutput);
    if (now == lines_) return false;
    lines_ = now;
    enqueue(devices_.linesChanged(now));
    return true;
}

bool SteppedServer::hearWaiting() {
    std::vector<std::uint8_t> heard;
    std::uint8_t buffer[512];
    while (const std::size_t n = wire_.farEnd().read(buffer)) heard.insert(heard.end(), buffer, buffer + n);
    // The wire is read until it gives 0 bytes, so everything waiting reaches the devices in one
    // call, gathered 512 bytes at a time.
    if (heard.empty()) return false;
    enqueue(devices_.hear(heard));
    return true;
}

// The front transmission and those that follow it without a pause.
bool SteppedServer::sendDue() {
    if (queue_.empty()) return false;
    const auto deadline = std::chrono::steady_clock::now() + kTakeBound;
    // The loop polls every 20 µs for at most 500 ms of real time; once that bound passes, the next
    // transmission is written anyway.
    while (wire_.toolEnd().bytesWaiting() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20us);
    }
    do {
        wire_.farEnd().write(queue_.front().bytes);
        devices_.sent(queue_.front());
        queue_.pop_front();
    } while (!queue_.empty() && queue_.front().pauseBefore == 0ms);
    return true;
}

void SteppedServer::enqueue(sim::TransmissionPlan plan) {
    queue_.insert(queue_.end(), std::make_move_iterator(plan.begin()), std::make_move_iterator(plan.end()));
}

}  // namespace download::testing

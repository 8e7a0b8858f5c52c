/*
 * Implements a CommPort for tests in which one mutex and one condition variable tie the test side
 * to the port side. deliver queues inbound bytes that read drains in order. write records each
 * call with its time and adds to a running byte count that waitForWritten watches. vanish and wake
 * end any waitReceive in progress, and every change notifies all waiters.
 */
#include "ScriptedPort.h"

namespace sim::test {

using platform::comm::WaitResult;

void ScriptedPort::deliver(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    inbound_.insert(inbound_.end(), bytes.begin(), bytes.end());
    changed_.notify_all();
}

void ScriptedPort::vanish() {
    std::lock_guard lock(mutex_);
    gone_ = true;
    changed_.notify_all();
}

// Counts bytes across all writes, so writes of 3 and 2 bytes satisfy a count of 5.
bool ScriptedPort::waitForWritten(std::size_t count, std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return writtenCount_ >= count; });
}

std::vector<ScriptedPort::Write> ScriptedPort::writes() {
    std::lock_guard lock(mutex_);
    return writes_;
}

// All writes joined in order, without the chunk boundaries that writes() keeps.
std::vector<std::uint8_t> ScriptedPort::written() {
    std::lock_guard lock(mutex_);
    std::vector<std::uint8_t> all;
    for (const Write& w : writes_) {
        all.insert(all.end(), w.bytes.begin(), w.bytes.end());
    }
    return all;
}

int ScriptedPort::waitsWoken() {
    std::lock_guard lock(mutex_);
    return woken_;
}

WaitResult ScriptedPort::waitReceive(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // The predicate only ends the wait early; after a timeout, the checks below still decide the
    // result.
    changed_.wait_for(lock, bound, [&] { return gone_ || wakePending_ || !inbound_.empty(); });
    // Gone takes precedence over a pending wake and over queued bytes, and it stays once set.
    if (gone_) {
        return WaitResult::Gone;
    }
    if (wakePending_) {
        // A wake is consumed by one wait only, and that wait is counted for waitsWoken.
        wakePending_ = false;
        ++woken_;
        return WaitResult::Woken;
    }
    return inbound_.empty() ? WaitResult::TimedOut : WaitResult::Received;
}

void ScriptedPort::wake() {
    std::lock_guard lock(mutex_);
    wakePending_ = true;
    changed_.notify_all();
}

std::size_t ScriptedPort::bytesWaiting() {
    std::lock_guard lock(mutex_);
    return inbound_.size();
}

std::size_t ScriptedPort::read(std::span<std::uint8_t> out) {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    while (n < out.size() && !inbound_.empty()) {
        out[n++] = inbound_.front();
        inbound_.pop_front();
    }
    return n;
}

// The timeout is ignored, and every byte is taken at once.
std::size_t ScriptedPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds) {
    std::lock_guard lock(mutex_);
    writes_.push_back({Clock::now(), std::vector<std::uint8_t>(data.begin(), data.end())});
    writtenCount_ += data.size();
    changed_.notify_all();
    return data.size();
}

void ScriptedPort::purge() {
    std::lock_guard lock(mutex_);
    // Only inbound bytes are dropped; recorded writes remain.
    inbound_.clear();
}

}  // namespace sim::test

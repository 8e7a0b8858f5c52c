#include "PacedPort.h"

#include <algorithm>
#include <thread>

namespace bench {

using platform::comm::WaitResult;

PacedPort::PacedPort(platform::comm::CommPort& inner, Clock::duration byteTime) : inner_(inner), byteTime_(byteTime) {}

platform::Result<void> PacedPort::configure(const platform::comm::LineSettings& settings) {
    return inner_.configure(settings);
}

void PacedPort::takeIn() {
    std::uint8_t buffer[256];
    while (inner_.bytesWaiting() > 0) {
        const std::size_t n = inner_.read(buffer);
        if (n == 0) break;
        const auto now = Clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            // A byte seen now was sent no earlier than now: it arrives one byte time after
            // the later of now and the arrival of the byte before it.
            lastArrival_ = std::max(now, lastArrival_) + byteTime_;
            pending_.push_back({lastArrival_, buffer[i]});
        }
    }
}

std::size_t PacedPort::arrived(Clock::time_point now) const {
    std::size_t n = 0;
    while (n < pending_.size() && pending_[n].arrivesAt <= now) ++n;
    return n;
}

WaitResult PacedPort::waitReceive(std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        takeIn();
        const auto now = Clock::now();
        if (arrived(now) > 0) return WaitResult::Received;
        if (now >= deadline) return WaitResult::TimedOut;
        if (!pending_.empty()) {
            std::this_thread::sleep_until(std::min(pending_.front().arrivesAt, deadline));
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        const WaitResult result = inner_.waitReceive(left);
        if (result == WaitResult::Woken || result == WaitResult::Gone) return result;
    }
}

std::size_t PacedPort::bytesWaiting() {
    takeIn();
    return arrived(Clock::now());
}

std::size_t PacedPort::read(std::span<std::uint8_t> out) {
    takeIn();
    const std::size_t n = std::min(out.size(), arrived(Clock::now()));
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = pending_.front().value;
        pending_.pop_front();
    }
    return n;
}

std::size_t PacedPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    // The time-out is for a peer that holds our output; the pace itself is the wire's, so a
    // long block takes as long as it takes. Within a block the schedule is kept, so a
    // late wake-up does not slow the bytes after it.
    nextSend_ = std::max(Clock::now(), nextSend_);
    std::size_t written = 0;
    for (std::uint8_t byte : data) {
        std::this_thread::sleep_until(nextSend_);
        if (inner_.write(std::span(&byte, 1), totalTimeout) != 1) break;
        nextSend_ += byteTime_;
        ++written;
    }
    // Returns when the last byte has left the wire.
    std::this_thread::sleep_until(nextSend_);
    return written;
}

void PacedPort::purge() {
    pending_.clear();
    inner_.purge();
}

}  // namespace bench

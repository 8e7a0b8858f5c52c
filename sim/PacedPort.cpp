/*
 * Keeps two queues of timed bytes: toDevice_ holds the tool's bytes with the time each arrives,
 * and toTool_ holds the devices' bytes with the time each is handed to the pseudo-terminal. Every
 * public call, under one mutex, first pulls what the pseudo-terminal holds onto toDevice_ and
 * writes out the toTool_ bytes that are due, so both wires advance whenever the port is touched.
 */
#include "sim/PacedPort.h"

#include <algorithm>
#include <vector>

#include "platform/comm/CharacterTime.h"

namespace sim {

using platform::comm::WaitResult;

PacedPort::PacedPort(PtyPort& inner, CharacterTime characterTime, Observer observer)
    : inner_(inner), characterTime_(std::move(characterTime)), observer_(std::move(observer)) {}

PacedPort::Clock::duration PacedPort::characterTimeNow() const {
    return std::chrono::duration_cast<Clock::duration>(characterTime_());
}

void PacedPort::pullLocked(Clock::time_point now) {
    const std::size_t waiting = inner_.bytesWaiting();
    if (waiting == 0) return;
    std::vector<std::uint8_t> bytes(waiting);
    bytes.resize(inner_.read(bytes));
    if (bytes.empty()) return;
    putOnWireLocked(Direction::ToDevice, bytes, now);
}

void PacedPort::putOnWireLocked(Direction direction, std::span<const std::uint8_t> bytes, Clock::time_point now) {
    std::deque<OnWire>& wire = direction == Direction::ToDevice ? toDevice_ : toTool_;
    Clock::time_point& free = direction == Direction::ToDevice ? toDeviceFree_ : toToolFree_;
    const Clock::duration character = characterTimeNow();
    const Clock::time_point start = std::max(now, free);
    for (const std::uint8_t byte : bytes) {
        // Each byte ends one character time after the later of now and the previous byte's end; at
        // 1 ms per character, three bytes written at t=0 onto a wire free at t=5 arrive at 6, 7
        // and 8 ms, and a zero character time makes them all due at now.
        free = std::max(now, free) + character;
        wire.push_back({byte, free});
    }
    if (observer_) observer_({direction, bytes.size(), now, start, free});
}

void PacedPort::sendDueLocked(Clock::time_point now) {
    std::vector<std::uint8_t> due;
    // The first byte not yet due stops the loop, since times along one wire never decrease.
    while (!toTool_.empty() && toTool_.front().at <= now) {
        due.push_back(toTool_.front().byte);
        toTool_.pop_front();
    }
    if (!due.empty()) inner_.write(due);
}

PacedPort::Clock::time_point PacedPort::nextEventLocked(Clock::time_point deadline) const {
    Clock::time_point next = deadline;
    if (!toDevice_.empty()) next = std::min(next, toDevice_.front().at);
    if (!toTool_.empty()) next = std::min(next, toTool_.front().at);
    return next;
}

WaitResult PacedPort::waitReceive(std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        Clock::time_point next;
        {
            std::lock_guard lock(mutex_);
            const Clock::time_point now = Clock::now();
            pullLocked(now);
            sendDueLocked(now);
            // Received only when a byte has actually arrived, not merely been pulled onto the
            // wire.
            if (!toDevice_.empty() && toDevice_.front().at <= now) return WaitResult::Received;
            if (now >= deadline) return WaitResult::TimedOut;
            next = nextEventLocked(deadline);
        }
        // Sleeps until the nearest byte time or the deadline; a timeout there, or new bytes from
        // the tool, just sends the loop round to check again.
        const WaitResult result = inner_.waitReceiveUntil(next);
        if (result == WaitResult::Woken || result == WaitResult::Gone) return result;
    }
}

std::size_t PacedPort::bytesWaiting() {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    pullLocked(now);
    sendDueLocked(now);
    return static_cast<std::size_t>(
        std::count_if(toDevice_.begin(), toDevice_.end(), [now](const OnWire& b) { return b.at <= now; }));
}

std::size_t PacedPort::read(std::span<std::uint8_t> out) {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    pullLocked(now);
    sendDueLocked(now);
    std::size_t n = 0;
    while (n < out.size() && !toDevice_.empty() && toDevice_.front().at <= now) {
        out[n++] = toDevice_.front().byte;
        toDevice_.pop_front();
    }
    return n;
}

std::size_t PacedPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds) {
    if (data.empty()) return 0;
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    putOnWireLocked(Direction::ToTool, data, now);
    sendDueLocked(now);  // an unpaced line hands them on at once
    return data.size();
}

void PacedPort::purge() {
    std::lock_guard lock(mutex_);
    toDevice_.clear();
    toTool_.clear();
    // Resetting the free times lets the next bytes start at once instead of behind discarded ones.
    toDeviceFree_ = toToolFree_ = Clock::time_point{};
    inner_.purge();
}

PacedPort::CharacterTime lineCharacterTime(PtyPort& pty, std::optional<unsigned> baud) {
    // The pseudo-terminal is captured by reference and its settings read at each call, so a speed
    // the tool sets takes effect from the next byte; a fixed baud overrides only the speed.
    return [&pty, baud] {
        platform::comm::LineSettings settings = pty.toolSettings();
        if (baud) settings.baud = *baud;
        return platform::comm::characterTime(settings);
    };
}

}  // namespace sim

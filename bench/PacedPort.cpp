#include "PacedPort.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace bench {

void PacedPort::pull() {
    const std::size_t waiting = inner_.bytesWaiting();
    if (waiting == 0) return;
    std::vector<std::uint8_t> bytes(waiting);
    bytes.resize(inner_.read(bytes));
    const Clock::time_point now = Clock::now();
    for (const std::uint8_t byte : bytes) {
        lastArrival_ = std::max(lastArrival_, now) + kByteTime;
        arriving_.push_back({byte, lastArrival_});
    }
}

platform::comm::WaitResult PacedPort::waitReceive(std::chrono::milliseconds bound) {
    pull();
    if (arriving_.empty()) {
        const auto result = inner_.waitReceive(bound);
        if (result != platform::comm::WaitResult::Received) return result;
        pull();
        if (arriving_.empty()) return platform::comm::WaitResult::TimedOut;
    }
    std::this_thread::sleep_until(std::min(arriving_.front().at, Clock::now() + bound));
    return arriving_.front().at <= Clock::now() ? platform::comm::WaitResult::Received
                                                : platform::comm::WaitResult::TimedOut;
}

std::size_t PacedPort::bytesWaiting() {
    pull();
    const Clock::time_point now = Clock::now();
    return static_cast<std::size_t>(
        std::count_if(arriving_.begin(), arriving_.end(), [now](const Arriving& a) { return a.at <= now; }));
}

std::size_t PacedPort::read(std::span<std::uint8_t> out) {
    const Clock::time_point now = Clock::now();
    std::size_t n = 0;
    while (n < out.size() && !arriving_.empty() && arriving_.front().at <= now) {
        out[n++] = arriving_.front().byte;
        arriving_.pop_front();
    }
    return n;
}

std::size_t PacedPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    std::size_t written = 0;
    for (const std::uint8_t byte : data) {
        // The byte is on the wire once the one before it has left.
        lastDeparture_ = std::max(lastDeparture_, Clock::now()) + kByteTime;
        std::this_thread::sleep_until(lastDeparture_);
        written += inner_.write(std::span(&byte, 1), totalTimeout);
    }
    return written;
}

}  // namespace bench

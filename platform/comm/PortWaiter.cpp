/*
 * Runs the wait loop for a port. Each pass handles a wake request first, then the port's News,
 * then an unreported gone. Otherwise it polls the wake counter and the data descriptor until the
 * deadline. Counter readiness drains the counter; data readiness calls Pull so the port takes the
 * bytes, and the next pass asks News again. Gone is reported once, after which only the counter is
 * polled.
 */
#include "PortWaiter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace platform::comm {

using Clock = std::chrono::steady_clock;

int pollTimeout(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    // Rounded up: 0.4 ms left gives 1, not 0, which would make poll return at once.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

// Fails only when the counter is saturated, and then the waiter is woken anyway.
void PortWaiter::signal() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void PortWaiter::drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
}

void PortWaiter::wake() {
    wakeRequested_ = true;
    signal();
}

void PortWaiter::markGone() {
    // exchange makes only the first call signal.
    if (!gone_.exchange(true)) signal();
}

WaitResult PortWaiter::wait(int dataFd, std::chrono::milliseconds bound, const News& news, const Pull& pull) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        // Consuming the request and draining the counter keeps the next poll from waking on a
        // stale signal.
        if (wakeRequested_.exchange(false)) {
            drain();
            return goneReported_ ? WaitResult::Gone : WaitResult::Woken;
        }
        if (const std::optional<WaitResult> result = news()) return *result;
        if (gone_ && !goneReported_.exchange(true)) return WaitResult::Gone;
        std::array<pollfd, 2> fds{{{wakeFd_, POLLIN, 0}, {dataFd, POLLIN, 0}}};
        const nfds_t count = goneReported_ ? 1 : 2;
        const int ready = ::poll(fds.data(), count, pollTimeout(deadline));
        // A poll error other than EINTR is treated as the device gone.
        if (ready < 0 && errno != EINTR) {
            markGone();
            if (goneReported_) return WaitResult::Gone;
            continue;
        }
        // An interrupted poll past the deadline ends as a timeout rather than looping.
        if (ready == 0 || (ready < 0 && Clock::now() >= deadline)) {
            return goneReported_ ? WaitResult::Gone : WaitResult::TimedOut;
        }
        if (fds[0].revents != 0) drain();
        if (count == 2 && fds[1].revents != 0) pull(fds[1].revents);
    }
}

}  // namespace platform::comm

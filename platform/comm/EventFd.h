#pragma once
// The wake-up counter (an eventfd) a port's waiter sleeps on beside its data descriptor:
// another thread signals it, the waiter drains it once woken.

#include <unistd.h>

#include <cstdint>

namespace platform::comm {

// Fails only when the counter is saturated, and then the waiter is woken anyway.
inline void signalEventFd(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

inline void drainEventFd(int fd) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd, &count, sizeof count);
}

}  // namespace platform::comm

#pragma once
// How a port over a file descriptor (a terminal device, a socket) waits for received
// bytes. Beside the data descriptor the waiter sleeps on a wake-up counter (an eventfd)
// that other threads signal: wake(), "another thread moved received bytes", the device
// going. Once the device has gone and the waiter was told, the data descriptor may stay
// readable for ever, so later waits watch the counter alone and the caller's loop does
// not spin. Threads: one thread waits; any thread may wake it or mark the device gone.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "CommPort.h"

namespace platform::comm {

// Milliseconds left until the deadline, for poll: rounded up, so a wait never ends early.
int pollTimeout(std::chrono::steady_clock::time_point deadline);

class PortWaiter {
public:
    // Takes the counter's descriptor (negative: none could be made); the port closes it.
    explicit PortWaiter(int wakeFd) : wakeFd_(wakeFd) {}

    int wakeFd() const { return wakeFd_; }
    // Ends the current or next wait with Woken (Gone once the device has gone).
    void wake();
    // Lets the waiter look at the port again (received bytes moved by another thread).
    void signal();
    // The device has gone: the waiter is told once, with Gone.
    void markGone();
    bool gone() const { return gone_; }

    // What the port holds for its waiter now (Received, Woken), or nothing yet; the port
    // looks under its receive lock.
    using News = std::function<std::optional<WaitResult>()>;
    // Moves what the data descriptor holds into the port; `events` as poll reported them.
    using Pull = std::function<void(short events)>;
    WaitResult wait(int dataFd, std::chrono::milliseconds bound, const News& news, const Pull& pull);

private:
    void drain();

    const int wakeFd_;
    std::atomic<bool> gone_{false};
    std::atomic<bool> goneReported_{false};
    std::atomic<bool> wakeRequested_{false};
};

}  // namespace platform::comm

#pragma once
// The side of the application's queue that runs it: take the work one piece at a time,
// run the idle handlers once the queue is empty, sleep until there is work again. The
// application hands its driver to its backend in UiBackend::attach(), and nothing else
// can make one, so windows and front ends reach only the calls of Application itself.
// A test fixture that drives the loop by hand gets the driver from its headless backend.

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

class Application;

class LoopDriver {
public:
    LoopDriver(const LoopDriver&) = delete;
    LoopDriver& operator=(const LoopDriver&) = delete;

    Application& application() const { return app_; }

    // One sent message, else one posted message, else the due timers. Returns false when
    // nothing was there to do.
    bool processOne();
    // Runs the idle handlers (command-enable updates of frames).
    void runIdle();
    // Any thread: messages are queued for the user-interface thread.
    bool hasPendingMessages() const;
    // When the earliest timer is due, on the application's clock; none without timers.
    std::optional<std::chrono::milliseconds> nextTimerDue() const;

    // Blocks the user-interface thread until there is queued work, Application::wakeUp()
    // was called after wakeSequence() returned seenSequence, or the deadline (steady
    // clock) passes. For backends without an event loop of their own.
    std::uint64_t wakeSequence() const;
    void waitForWork(std::uint64_t seenSequence, std::optional<std::chrono::steady_clock::time_point> deadline);

private:
    friend class Application;
    explicit LoopDriver(Application& app) : app_(app) {}

    Application& app_;
};

}  // namespace platform

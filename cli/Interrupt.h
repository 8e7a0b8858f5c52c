#pragma once
// Ctrl+C (SIGINT) and SIGTERM while a function runs: the signal only marks the run as
// interrupted and wakes the loop; the function driver then ends the function as Cancel
// would, so what was found or done so far is reported and the port is closed in order.

#include <thread>

namespace platform {
class Application;
}

namespace cli {

// Installs the handlers (once, in main).
void catchInterrupt();
// True once an interrupt has arrived.
bool interrupted();
// Marks the run as interrupted, as the signal does (tests).
void markInterrupted(bool value);

// While it lives, an interrupt also wakes the application's loop, which may be waiting
// without any timer (a download waiting for its boot loader): the signal handler writes
// one byte into a pipe, and this object's thread, which reads it, wakes the loop.
class InterruptWake {
public:
    explicit InterruptWake(platform::Application& app);
    ~InterruptWake();
    InterruptWake(const InterruptWake&) = delete;
    InterruptWake& operator=(const InterruptWake&) = delete;

private:
    int pipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace cli

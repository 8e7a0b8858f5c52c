/*
 * Each call forwards unchanged to the matching Application member, so the driver keeps no state of
 * its own beyond the application reference.
 */
#include "LoopDriver.h"

#include "Application.h"

namespace platform {

bool LoopDriver::processOne() { return app_.processOne(); }

void LoopDriver::runIdle() { app_.runIdle(); }

bool LoopDriver::hasPendingMessages() const { return app_.hasPendingMessages(); }

std::optional<std::chrono::milliseconds> LoopDriver::nextTimerDue() const { return app_.nextTimerDue(); }

std::uint64_t LoopDriver::wakeSequence() const { return app_.wakeSequence(); }

void LoopDriver::waitForWork(std::uint64_t seenSequence,
                             std::optional<std::chrono::steady_clock::time_point> deadline) {
    app_.waitForWork(seenSequence, deadline);
}

}  // namespace platform

/*
 * Drives the application's loop without a window system. Each turn handles one piece of queued
 * work, else runs the idle handlers, else runs one test step, else sleeps until woken or until a
 * deadline. A stall limit turns a wait that nothing can end into a call to the stall handler, or
 * an abort when none is set.
 */
#include "HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Application.h"
#include "Clock.h"
#include "LoopDriver.h"

namespace platform {

void HeadlessBackend::runLoop(const std::function<bool()>& done) {
    LoopDriver& loop = *loop_;
    const Clock& clock = loop.application().clock();
    for (;;) {
        // The sequence is read before looking for work, so a wake-up posted in between makes
        // waitForWork() return at once instead of being missed.
        const auto seen = loop.wakeSequence();
        if (done()) return;
        if (loop.processOne()) continue;
        loop.runIdle();
        if (done()) return;
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            continue;
        }

        // Nothing to do: sleep until another thread posts, or the next timer on a real clock.
        using SteadyTime = std::chrono::steady_clock::time_point;
        std::optional<SteadyTime> deadline;
        const auto steadyNow = std::chrono::steady_clock::now();
        const auto nextTimer = loop.nextTimerDue();
        if (clock.isReal() && nextTimer) {
            deadline = steadyNow + std::max(std::chrono::milliseconds(0), *nextTimer - clock.now());
        }
        // A stall is judged only when no real-clock timer can end the wait; with such a timer, the
        // timer's due time bounds the sleep instead.
        const bool canStall = stallLimit_.count() > 0 && !(clock.isReal() && nextTimer);
        if (canStall) deadline = steadyNow + stallLimit_;
        loop.waitForWork(seen, deadline);
        // It is a stall only if the full limit passed, nothing woke the loop, and one last
        // processOne() still finds no work.
        if (canStall && std::chrono::steady_clock::now() >= *deadline && loop.wakeSequence() == seen &&
            !loop.processOne()) {
            stalled();
        }
    }
}

void HeadlessBackend::stalled() {
    if (stallHandler_) {
        stallHandler_();
        return;
    }
    std::fputs("headless loop stalled: a loop waits for something that nothing will do\n", stderr);
    std::abort();
}

}  // namespace platform

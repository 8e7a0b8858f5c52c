#pragma once
// The backend without a window system: runs the layer's loops itself. Tests give it
// steps, the user's actions, that run one at a time whenever the loop has nothing else to
// do, so a modal dialog is driven from start to end without threads or sleeps.

#include <chrono>
#include <deque>
#include <functional>

#include "UiBackend.h"

namespace platform {

class HeadlessBackend final : public UiBackend {
public:
    void attach(LoopDriver& loop) override { loop_ = &loop; }
    void wake() override {}  // the application's own condition wakes waitForWork()
    void runLoop(const std::function<bool()>& done) override;

    // Adds a user action to run when the loop is idle.
    void addStep(std::function<void()> step) { steps_.push_back(std::move(step)); }
    std::size_t pendingSteps() const { return steps_.size(); }

    // A loop that can make no progress for this long (real time) while nothing can wake
    // it is a hang: the stall handler runs. Zero waits for ever (the command-line program).
    void setStallLimit(std::chrono::milliseconds limit) { stallLimit_ = limit; }
    void setStallHandler(std::function<void()> handler) { stallHandler_ = std::move(handler); }

    // The queue of the application this backend runs, for a test fixture that drives the
    // loop by hand. Only after the application is made.
    LoopDriver& loop() const { return *loop_; }

private:
    void stalled();

    LoopDriver* loop_ = nullptr;
    std::deque<std::function<void()>> steps_;
    std::chrono::milliseconds stallLimit_{0};
    std::function<void()> stallHandler_;
};

}  // namespace platform

/*
 * Sets up and tears down the headless fixture and drives its event loop. The constructor points
 * ZOLVANE_PROFILE at the temporary folder and arms the stall handler before it creates the
 * Application, so both are in place when the application is built. The destructor undoes these
 * steps in reverse order. pump drains the loop until a pass after idle work finds nothing queued.
 * advance moves the manual clock in steps and pumps after each one, while pumpUntil and
 * waitForQueuedMessage wait in real time on the loop, each bounded by a deadline.
 */
#include "HeadlessAppTest.h"

#include <cstdlib>

namespace platform::testing {

HeadlessAppTest::HeadlessAppTest() {
    // The variable is overwritten, not only set when missing, so a value left in the environment
    // cannot point the test at another folder.
    setenv("ZOLVANE_PROFILE", (dir_.path() / "profile.ini").c_str(), 1);
    backend.setStallLimit(std::chrono::seconds(10));
    // A stalled loop records a nonfatal failure and quits the app with 1, so the test fails and
    // goes on instead of hanging.
    backend.setStallHandler([this] {
        ADD_FAILURE() << "a loop waited with nothing left to do (a missing step or reply)";
        app->quit(1);
    });
    app = std::make_unique<Application>(clock, backend, shell);
}

HeadlessAppTest::~HeadlessAppTest() {
    // The application is reset before module_, whose raw pointer was handed to setResources, and
    // before the variable is removed.
    app.reset();
    module_.reset();
    unsetenv("ZOLVANE_PROFILE");
}

void HeadlessAppTest::loadResources(const std::string& path) {
    std::string error;
    module_ = ResourceModule::open(path, &error);
    ASSERT_TRUE(module_) << error;
    setResources(module_.get());
}

Profile& HeadlessAppTest::profile() {
    // A fresh read each time, so tests see what the program wrote to the file.
    profile_ = std::make_unique<Profile>(dir_.path() / "profile.ini");
    // Each call replaces profile_, so a reference returned by an earlier call no longer refers to
    // a live object.
    return *profile_;
}

void HeadlessAppTest::pump() {
    LoopDriver& loop = backend.loop();
    for (;;) {
        // Drains every message due now. Idle work may queue more, so the outer loop repeats until
        // a pass after idle work finds nothing.
        while (loop.processOne()) {
        }
        loop.runIdle();
        // When this is true, it has already handled the first message that idle work queued; when
        // it is false, nothing is pending and pump ends.
        if (!loop.processOne()) return;
    }
}

void HeadlessAppTest::advance(std::chrono::milliseconds by, std::chrono::milliseconds step) {
    pump();
    while (by.count() > 0) {
        // For example, by 2500 ms with a step of 1000 gives ticks of 1000, 1000 and 500, each
        // followed by a pump.
        const auto now = std::min(by, step);
        clock.advance(now);
        by -= now;
        pump();
    }
}

void HeadlessAppTest::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    LoopDriver& loop = backend.loop();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // The sequence is taken before the pump and the check, and it is handed to waitForWork
        // below as the point the wait starts from.
        const auto seen = loop.wakeSequence();
        pump();
        if (done()) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "condition not reached within " << bound.count() << " ms";
            return;
        }
        // Other threads may change what done() looks at without waking the loop: look again soon.
        loop.waitForWork(seen, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    }
}

bool HeadlessAppTest::waitForQueuedMessage(std::chrono::milliseconds bound) {
    LoopDriver& loop = backend.loop();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!loop.hasPendingMessages()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Nothing is dispatched here; the loop only waits for work or the deadline and then looks
        // at the queue again.
        loop.waitForWork(loop.wakeSequence(), deadline);
    }
    return true;
}

}  // namespace platform::testing

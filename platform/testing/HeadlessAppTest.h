#pragma once
// A test fixture with a headless application: the manual clock, the scripted shell, a
// profile in a temporary folder (ZOLVANE_PROFILE points at it) and, when asked for, the
// resource module. A loop that can make no progress fails the test instead of hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/LoopDriver.h"
#include "platform/Profile.h"
#include "platform/ResourceModule.h"
#include "platform/ScriptedShell.h"

namespace platform::testing {

class HeadlessAppTest : public ::testing::Test {
protected:
    HeadlessAppTest();
    ~HeadlessAppTest() override;

    // Loads the resource module at `path` as the program's module; fails the test if it cannot.
    void loadResources(const std::string& path);

    // Runs everything that is due now: sent and posted messages, due timers, idle work.
    void pump();
    // Advances the manual clock by `by` in steps of `step`, pumping after each step, so each
    // timer period sees its own tick.
    void advance(std::chrono::milliseconds by, std::chrono::milliseconds step = std::chrono::milliseconds(1000));
    // Pumps, waiting for other threads, until done() is true (fails after a real-time bound).
    // done() is looked at after every message and at least every few milliseconds.
    void pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Waits, without dispatching, until a message is queued for the user-interface thread
    // (another thread's post or send). False when none came within a real-time bound.
    bool waitForQueuedMessage(std::chrono::milliseconds bound = std::chrono::seconds(10));
    // A user action to run when a (modal) loop is idle.
    void step(std::function<void()> action) { backend.addStep(std::move(action)); }

    std::filesystem::path tempDir() const { return dir_.path(); }
    Profile& profile();

    ManualClock clock;
    HeadlessBackend backend;
    ScriptedShell shell;
    std::unique_ptr<Application> app;

private:
    TempFolder dir_{"zolvane-test"};
    std::unique_ptr<ResourceModule> module_;
    std::unique_ptr<Profile> profile_;
};

}  // namespace platform::testing

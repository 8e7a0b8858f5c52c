/*
 * These are test windows that record what reaches them. RecordingWindow stores every message and
 * timer id in public vectors, and can append "destroy" and "ncdestroy" lines to a journal shared
 * by several windows, so tests can compare teardown order. SelfDeletingWindow must be created with
 * new: it deletes itself in postNcDestroy and keeps a caller's counter of live instances.
 */
#pragma once
// Small windows for the layer's tests: they record what reaches them.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform::testing {

struct Received {
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
};

class RecordingWindow : public Window {
public:
    std::vector<Received> received;
    std::vector<unsigned> timers;
    // When set, onUser supplies the reply to each message; when unset, every message returns 0.
    std::function<LResult(std::uint32_t, WParam, LParam)> onUser;
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Setting failCreate makes onCreate refuse, so createWindow fails.
    bool failCreate = false;

    bool create(Handle parent = 0, const std::string& windowName = {}) {
        name = windowName;
        WindowParams params;
        params.parent = parent;
        params.text = windowName;
        return createWindow(params);
    }

protected:
    bool onCreate() override { return !failCreate; }
    void onDestroy() override {
        if (journal != nullptr) journal->push_back("destroy " + name);
    }
    void postNcDestroy() override {
        if (journal != nullptr) journal->push_back("ncdestroy " + name);
    }
    void onTimer(unsigned id) override { timers.push_back(id); }
    LResult onMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
        received.push_back({message, wParam, lParam});
        return onUser ? onUser(message, wParam, lParam) : 0;
    }
};

// A window on the heap that deletes itself after its last message.
class SelfDeletingWindow : public RecordingWindow {
public:
    explicit SelfDeletingWindow(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
    ~SelfDeletingWindow() override { --alive_; }

protected:
    // After this line the object no longer exists, so it must not be touched once the window's
    // last message has arrived.
    void postNcDestroy() override { delete this; }

private:
    std::atomic<int>& alive_;
};

}  // namespace platform::testing

#pragma once
// The user-interface thread's message queue and loops. One instance per run, made on the
// thread that becomes the user-interface thread.
//
// post() works from any thread and never blocks. send() calls the window at once on the
// user-interface thread; from another thread it queues the message and waits until the
// user-interface thread has handled it or the window is gone (then it returns 0). Every
// loop and wait of the user-interface thread dispatches sent messages, so a thread blocked
// in send() can always finish.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "LoopDriver.h"
#include "Types.h"

namespace platform {

class Clock;
class Shell;
class UiBackend;
class Window;

class Application {
public:
    Application(Clock& clock, UiBackend& backend, Shell& shell);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();
    static bool exists();

    Clock& clock() { return clock_; }
    Shell& shell() { return shell_; }
    bool isUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // Windows. The main window owns dialogs that have no parent of their own.
    void setMainWindow(Handle window) { mainWindow_ = window; }
    Handle mainWindow() const { return find(mainWindow_) != nullptr ? mainWindow_ : 0; }
    Window* find(Handle handle) const;
    std::vector<Window*> topLevelWindows() const;

    // Messages.
    bool post(Handle target, std::uint32_t message, WParam wParam, LParam lParam);
    LResult send(Handle target, std::uint32_t message, WParam wParam, LParam lParam);
    // Runs `function` on the user-interface thread as a sent message runs there: at once
    // on that thread, else queued and waited for (0 when the application ends first).
    // For work that must happen there but belongs to no window, such as a message box
    // that a watch thread shows.
    LResult callOnUiThread(std::function<LResult()> function);
    // Messages that came for a window that no longer exists: posted or sent to it after
    // its end, or sent and still waiting when it ended. They are dropped; the count shows
    // a sender that still talks to a window that is gone.
    std::uint64_t messagesForGoneWindows() const { return messagesForGoneWindows_.load(); }

    // Timers: each window's timers fire on the user-interface thread; a tick that is
    // missed (the loop was busy) merges with the next one, ticks never come in a burst.
    unsigned setTimer(Handle window, unsigned timerId, unsigned periodMs);
    bool killTimer(Handle window, unsigned timerId);

    // Loops. runModalLoop() nests; the main loop ends with quit().
    void runModalLoop(const std::function<bool()>& done);
    int run();
    void quit(int exitCode);

    // Idle handlers run when the queue has drained (command-enable updates of frames).
    int addIdleHandler(std::function<void()> handler);
    void removeIdleHandler(int id);

    // User-interface thread: waits until done() is true, dispatching messages meanwhile.
    // Whoever makes done() true from another thread must call wakeUp() afterwards.
    void waitDispatching(const std::function<bool()>& done);
    // Any thread: ends the rounds of waitDispatching() and of the backend's loop, so
    // that they look at their conditions again.
    void wakeUp();

private:
    // The loop's side of the queue, handed to the backend in UiBackend::attach().
    friend class LoopDriver;
    // A window registers itself and tells the backend of its life and looks.
    friend class Window;
    // A worker thread waited for from inside a handler of its own send releases that send.
    friend class Thread;

    struct Posted {
        Handle target;
        std::uint32_t message;
        WParam wParam;
        LParam lParam;
    };
    struct SentCall {
        Handle target;
        std::uint32_t message;
        WParam wParam;
        LParam lParam;
        std::thread::id sender;
        std::function<LResult()> function;  // callOnUiThread: runs in place of a window
        LResult result = 0;
        bool done = false;
    };
    struct TimerEntry {
        Handle window;
        unsigned id;
        std::chrono::milliseconds period;
        std::chrono::milliseconds due;
    };

    UiBackend& backend() { return backend_; }
    Handle registerWindow(Window& window);
    void unregisterWindow(Handle handle);
    void killTimers(Handle window);
    // User-interface thread: a send from `sender` whose handler is running further up this
    // thread's stack returns to its sender now, with 0; the handler still runs to its end.
    // For a wait on that very thread from inside such a handler, which could not end else.
    void releaseSendsInDelivery(std::thread::id sender);

    // The calls of LoopDriver.
    bool processOne();
    void runIdle();
    bool hasPendingMessages() const;
    std::optional<std::chrono::milliseconds> nextTimerDue() const;
    std::uint64_t wakeSequence() const;
    void waitForWork(std::uint64_t seenSequence, std::optional<std::chrono::steady_clock::time_point> deadline);

    LResult deliver(Handle target, std::uint32_t message, WParam wParam, LParam lParam);
    LResult queueAndWait(const std::shared_ptr<SentCall>& call);
    bool runDueTimers();
    std::vector<TimerEntry>::iterator findTimer(Handle window, unsigned timerId);
    void completeSends(Handle target);
    bool hasQueuedWorkLocked() const;

    Clock& clock_;
    UiBackend& backend_;
    LoopDriver driver_{*this};
    Shell& shell_;
    std::thread::id uiThread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Posted> posted_;
    std::deque<std::shared_ptr<SentCall>> sent_;
    std::vector<std::shared_ptr<SentCall>> inDelivery_;  // handlers running, innermost last
    std::uint64_t wakeCount_ = 0;
    bool shuttingDown_ = false;
    int waitingSenders_ = 0;  // threads inside queueAndWait(); the destructor waits for them

    std::unordered_map<Handle, Window*> windows_;
    Handle mainWindow_ = 0;
    Handle nextHandle_ = 0x100;
    std::vector<TimerEntry> timers_;
    std::map<int, std::function<void()>> idleHandlers_;
    int nextIdleId_ = 1;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::atomic<std::uint64_t> messagesForGoneWindows_{0};
};

// Shorthands for the current application.
inline bool postMessage(Handle target, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);
inline LResult sendMessage(Handle target, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);

inline bool postMessage(Handle target, std::uint32_t message, WParam wParam, LParam lParam) {
    return Application::current().post(target, message, wParam, lParam);
}
inline LResult sendMessage(Handle target, std::uint32_t message, WParam wParam, LParam lParam) {
    return Application::current().send(target, message, wParam, lParam);
}

}  // namespace platform

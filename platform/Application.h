#pragma once
// The user-interface thread's message queue and loops. One instance per run, made on the
// thread that becomes the user-interface thread.
//
// post() works from any thread and never blocks. send() calls the window at once on the
// user-interface thread; from another thread it queues the message and waits until the
// user-interface thread has handled it or the window is gone (then it returns 0). Every
// loop and wait of the user-interface thread dispatches sent messages, so a thread blocked
// in send() can always finish.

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
    UiBackend& backend() { return backend_; }
    Shell& shell() { return shell_; }
    bool isUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // Windows. The main window owns dialogs that have no parent of their own.
    void setMainWindow(Handle window) { mainWindow_ = window; }
    Handle mainWindow() const { return find(mainWindow_) != nullptr ? mainWindow_ : 0; }
    Handle registerWindow(Window& window);
    void unregisterWindow(Handle handle);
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

    // Timers: each window's timers fire on the user-interface thread; a tick that is
    // missed (the loop was busy) merges with the next one, ticks never come in a burst.
    unsigned setTimer(Handle window, unsigned timerId, unsigned periodMs);
    bool killTimer(Handle window, unsigned timerId);
    void killTimers(Handle window);
    std::optional<std::chrono::milliseconds> nextTimerDue() const;

    // Loops. runModalLoop() nests; the main loop ends with quit().
    void runModalLoop(const std::function<bool()>& done);
    int run();
    void quit(int exitCode);
    bool quitRequested() const { return quitRequested_; }

    // Processing, for backends: one sent message, else one posted message, else the due
    // timers. Returns false when nothing was there to do.
    bool processOne();
    // Any thread: messages are queued for the user-interface thread.
    bool hasPendingMessages() const;
    // Runs the idle handlers (command-enable updates of frames).
    void runIdle();
    int addIdleHandler(std::function<void()> handler);
    void removeIdleHandler(int id);

    // User-interface thread: waits until done() is true, dispatching messages meanwhile.
    // Whoever makes done() true from another thread must call wakeUp() afterwards.
    void waitDispatching(const std::function<bool()>& done);
    // User-interface thread: a send from `sender` whose handler is running further up this
    // thread's stack returns to its sender now, with 0; the handler still runs to its end.
    // For a wait on that very thread from inside such a handler, which could not end else.
    void releaseSendsInDelivery(std::thread::id sender);
    // Blocks the user-interface thread until there is queued work, wakeUp() was called
    // after wakeSequence() returned seenSequence, or the deadline (steady clock) passes.
    // For backends without an event loop of their own.
    std::uint64_t wakeSequence() const;
    void waitForWork(std::uint64_t seenSequence, std::optional<std::chrono::steady_clock::time_point> deadline);
    // Any thread: ends waitForWork()/waitDispatching() rounds and wakes the backend.
    void wakeUp();

private:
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

    LResult deliver(Handle target, std::uint32_t message, WParam wParam, LParam lParam);
    LResult queueAndWait(const std::shared_ptr<SentCall>& call);
    bool runDueTimers();
    std::vector<TimerEntry>::iterator findTimer(Handle window, unsigned timerId);
    void completeSends(Handle target);
    bool hasQueuedWorkLocked() const;

    Clock& clock_;
    UiBackend& backend_;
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

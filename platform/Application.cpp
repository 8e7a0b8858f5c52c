/*
 * Implements the user-interface thread's queue. post() and cross-thread send() push entries onto
 * two deques under one mutex. processOne(), which the backend's loop reaches through LoopDriver,
 * takes one piece of work per call: queued sends first, then posts, then due timers. A sending
 * thread sleeps on changed_ until its SentCall is marked done, which happens on delivery, when its
 * window unregisters, through releaseSendsInDelivery, or in the destructor. windows_, timers_ and
 * idle handlers are used without the mutex. wakeCount_ lets a wait notice a wakeUp() that came
 * between checking a condition and going to sleep.
 */
#include "Application.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "Clock.h"
#include "Messages.h"
#include "UiBackend.h"
#include "Window.h"

namespace platform {
namespace {
std::atomic<Application*> g_current{nullptr};
}

Application::Application(Clock& clock, UiBackend& backend, Shell& shell)
    : clock_(clock), backend_(backend), shell_(shell), uiThread_(std::this_thread::get_id()) {
    Application* expected = nullptr;
    // The exchange succeeds only while no application is registered; a second instance trips the
    // assert and leaves g_current pointing at the first.
    const bool first = g_current.compare_exchange_strong(expected, this);
    assert(first && "only one application at a time");
    (void)first;
    // driver_ is declared before this body runs, so the backend is handed a fully built
    // LoopDriver.
    backend_.attach(driver_);
}

Application::~Application() {
    std::unique_lock lock(mutex_);
    // From here on, post() returns false and queueAndWait() returns 0 without queuing.
    shuttingDown_ = true;
    // Each queued sender is released with its default result of 0.
    for (auto& call : sent_) call->done = true;
    sent_.clear();
    posted_.clear();
    changed_.notify_all();
    // The released senders still need this lock and condition to leave their wait.
    changed_.wait(lock, [&] { return waitingSenders_ == 0; });
    lock.unlock();
    // g_current is cleared only after the last waiting sender has left, so a new Application
    // cannot be registered while old senders still use this one.
    g_current.store(nullptr);
}

Application& Application::current() {
    Application* app = g_current.load();
    assert(app != nullptr && "no application");
    return *app;
}

bool Application::exists() { return g_current.load() != nullptr; }

Handle Application::registerWindow(Window& window) {
    assert(isUiThread());
    // Handles count up from 0x100, so 0 never names a window and can mean "no target" or "no
    // parent".
    const Handle handle = nextHandle_++;
    windows_.emplace(handle, &window);
    return handle;
}

void Application::unregisterWindow(Handle handle) {
    // Order: the window disappears first, then its timers, then senders still queued for it are
    // released with 0.
    windows_.erase(handle);
    killTimers(handle);
    completeSends(handle);
}

Window* Application::find(Handle handle) const {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
}

std::vector<Window*> Application::topLevelWindows() const {
    // unordered_map order is arbitrary; sorting by handle gives a stable, creation-ordered result.
    std::vector<std::pair<Handle, Window*>> all(windows_.begin(), windows_.end());
    std::sort(all.begin(), all.end());
    std::vector<Window*> result;
    for (const auto& [handle, window] : all) {
        if (window->parentHandle() == 0) result.push_back(window);
    }
    return result;
}

bool Application::post(Handle target, std::uint32_t message, WParam wParam, LParam lParam) {
    {
        std::lock_guard lock(mutex_);
        if (shuttingDown_) return false;
        posted_.push_back({target, message, wParam, lParam});
    }
    // The condition variable wakes waitForWork(); backend_.wake() wakes the backend's own loop.
    changed_.notify_all();
    backend_.wake();
    return true;
}

LResult Application::send(Handle target, std::uint32_t message, WParam wParam, LParam lParam) {
    // On the user-interface thread the handler runs directly, because queuing and waiting there
    // would wait on itself.
    if (isUiThread()) return deliver(target, message, wParam, lParam);
    return queueAndWait(
        std::make_shared<SentCall>(SentCall{target, message, wParam, lParam, std::this_thread::get_id(), {}}));
}

LResult Application::callOnUiThread(std::function<LResult()> function) {
    if (isUiThread()) return function();
    return queueAndWait(
        std::make_shared<SentCall>(SentCall{0, 0, 0, 0, std::this_thread::get_id(), std::move(function)}));
}

LResult Application::queueAndWait(const std::shared_ptr<SentCall>& call) {
    std::unique_lock lock(mutex_);
    if (shuttingDown_) return 0;
    sent_.push_back(call);
    // Counting this thread keeps the destructor from returning while the thread still needs the
    // mutex and changed_.
    ++waitingSenders_;
    // The lock is dropped around the notification and the backend wake, then taken again before
    // done is checked.
    lock.unlock();
    changed_.notify_all();
    backend_.wake();
    lock.lock();
    // done is set only under the mutex, by processOne(), completeSends(), releaseSendsInDelivery()
    // or the destructor.
    changed_.wait(lock, [&] { return call->done; });
    --waitingSenders_;
    // Under the lock: once it is released, an ending application may be gone.
    changed_.notify_all();
    return call->result;
}

LResult Application::deliver(Handle target, std::uint32_t message, WParam wParam, LParam lParam) {
    Window* window = find(target);
    if (window == nullptr) {
        // Target 0 names no window, so such a message is dropped without counting it.
        if (target != 0) ++messagesForGoneWindows_;
        return 0;
    }
    return window->windowProc(message, wParam, lParam);
}

void Application::completeSends(Handle target) {
    {
        std::lock_guard lock(mutex_);
        for (auto it = sent_.begin(); it != sent_.end();) {
            // Only queued sends are released here; a send whose handler is already running stays
            // in inDelivery_ and finishes normally.
            if ((*it)->target == target) {
                ++messagesForGoneWindows_;
                (*it)->done = true;
                it = sent_.erase(it);
            } else {
                ++it;
            }
        }
    }
    changed_.notify_all();
}

unsigned Application::setTimer(Handle window, unsigned timerId, unsigned periodMs) {
    assert(isUiThread());
    // Id 0 is refused, and 0 is returned as failure since it is never a valid id.
    if (find(window) == nullptr || timerId == 0) return 0;
    // The period is at least 1 ms, so runDueTimers() never divides by a zero period.
    const auto period = std::chrono::milliseconds(std::max(1u, periodMs));
    const auto due = clock_.now() + period;
    // Setting an existing id restarts that timer, with the new period counted from now.
    const auto it = findTimer(window, timerId);
    if (it != timers_.end()) {
        it->period = period;
        it->due = due;
    } else {
        timers_.push_back({window, timerId, period, due});
    }
    backend_.timersChanged();
    return timerId;
}

std::vector<Application::TimerEntry>::iterator Application::findTimer(Handle window, unsigned timerId) {
    return std::find_if(timers_.begin(), timers_.end(),
                        [&](const TimerEntry& t) { return t.window == window && t.id == timerId; });
}

bool Application::killTimer(Handle window, unsigned timerId) {
    const auto before = timers_.size();
    std::erase_if(timers_, [&](const TimerEntry& t) { return t.window == window && t.id == timerId; });
    return timers_.size() != before;
}

void Application::killTimers(Handle window) {
    std::erase_if(timers_, [&](const TimerEntry& t) { return t.window == window; });
}

std::optional<std::chrono::milliseconds> Application::nextTimerDue() const {
    std::optional<std::chrono::milliseconds> next;
    for (const auto& t : timers_) {
        // This is the earliest due time over all timers, or nullopt when there are none.
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

bool Application::runDueTimers() {
    const auto now = clock_.now();
    // Collect first: a handler may set or kill timers.
    std::vector<std::pair<Handle, unsigned>> due;
    for (auto& t : timers_) {
        // A timer whose due time equals now fires.
        if (t.due > now) continue;
        due.emplace_back(t.window, t.id);
        // The next tick keeps the phase; ticks missed meanwhile are merged into this one.
        const auto missed = (now - t.due) / t.period;
        // Example: period 100, due 1000, now 1250. missed = 250 / 100 = 2, so due becomes 1300,
        // and one tick is delivered.
        t.due += t.period * (missed + 1);
    }
    for (const auto& [window, id] : due) {
        // An earlier tick's handler in this round may have killed this timer, so it is looked up
        // again before delivery.
        if (findTimer(window, id) != timers_.end()) deliver(window, msg::Timer, id, 0);
    }
    // The backend is told so it can re-plan its sleep around the moved due times.
    if (!due.empty()) backend_.timersChanged();
    return !due.empty();
}

bool Application::processOne() {
    std::unique_lock lock(mutex_);
    if (!sent_.empty()) {
        auto call = sent_.front();
        sent_.pop_front();
        // The call is listed in inDelivery_ so releaseSendsInDelivery() can find it while the
        // handler runs. The lock is released during the handler because the handler may post or
        // send itself.
        inDelivery_.push_back(call);
        lock.unlock();
        const LResult result =
            call->function ? call->function() : deliver(call->target, call->message, call->wParam, call->lParam);
        lock.lock();
        std::erase(inDelivery_, call);
        if (!call->done) {  // not released early
            // A call already released early keeps its result of 0, and the handler's value is
            // dropped.
            call->result = result;
            call->done = true;
        }
        lock.unlock();
        changed_.notify_all();
        return true;
    }
    if (!posted_.empty()) {
        const Posted p = posted_.front();
        posted_.pop_front();
        lock.unlock();
        // Quit to target 0 only sets flags. The loops check quitRequested_, and the exit code
        // comes from wParam.
        if (p.target == 0 && p.message == msg::Quit) {
            quitRequested_ = true;
            exitCode_ = static_cast<int>(p.wParam);
        } else {
            deliver(p.target, p.message, p.wParam, p.lParam);
        }
        return true;
    }
    lock.unlock();
    // Timers run only when both queues are empty. true means some timer fired and the caller
    // should loop again.
    return runDueTimers();
}

void Application::runIdle() {
    // Copy: an idle handler may add or remove handlers.
    std::vector<std::function<void()>> handlers;
    for (const auto& [id, handler] : idleHandlers_) handlers.push_back(handler);
    // Because the handlers are copied, one removed by an earlier handler still runs in this round.
    for (const auto& handler : handlers) handler();
}

int Application::addIdleHandler(std::function<void()> handler) {
    const int id = nextIdleId_++;
    // Ids only increase, so the ordered map runs handlers in the order they were added.
    idleHandlers_.emplace(id, std::move(handler));
    return id;
}

void Application::removeIdleHandler(int id) { idleHandlers_.erase(id); }

void Application::runModalLoop(const std::function<bool()>& done) {
    assert(isUiThread());
    // quitRequested_ stays true once set, so every nested modal loop ends and run() ends as well.
    backend_.runLoop([&] { return done() || quitRequested_; });
}

int Application::run() {
    backend_.runLoop([&] { return quitRequested_; });
    return exitCode_;
}

// Quit goes through the posted queue, so messages posted before it are handled first.
void Application::quit(int exitCode) { post(0, msg::Quit, static_cast<WParam>(exitCode), 0); }

bool Application::hasPendingMessages() const {
    std::lock_guard lock(mutex_);
    return hasQueuedWorkLocked();
}

bool Application::hasQueuedWorkLocked() const { return !sent_.empty() || !posted_.empty(); }

std::uint64_t Application::wakeSequence() const {
    std::lock_guard lock(mutex_);
    return wakeCount_;
}

void Application::waitForWork(std::uint64_t seenSequence,
                              std::optional<std::chrono::steady_clock::time_point> deadline) {
    std::unique_lock lock(mutex_);
    // Shutdown also counts as ready, so no wait outlives the destructor's release of senders.
    const auto ready = [&] { return hasQueuedWorkLocked() || wakeCount_ != seenSequence || shuttingDown_; };
    if (deadline) {
        changed_.wait_until(lock, *deadline, ready);
    } else {
        changed_.wait(lock, ready);
    }
}

void Application::waitDispatching(const std::function<bool()>& done) {
    assert(isUiThread());
    for (;;) {
        // Read the sequence before looking at done(): a wakeUp() in between is not lost.
        const auto seen = wakeSequence();
        if (done()) return;
        // When a piece of work was done, the loop checks again without sleeping.
        if (processOne()) continue;
        waitForWork(seen, std::nullopt);
    }
}

void Application::releaseSendsInDelivery(std::thread::id sender) {
    assert(isUiThread());
    {
        std::lock_guard lock(mutex_);
        for (auto& call : inDelivery_) {
            // The call is only marked done, so its sender returns 0 while the handler keeps
            // running. processOne() then skips storing the result.
            if (call->sender == sender) call->done = true;
        }
    }
    changed_.notify_all();
}

void Application::wakeUp() {
    {
        std::lock_guard lock(mutex_);
        // The count is raised under the lock, so a waiter whose seen value is older always finds
        // it changed.
        ++wakeCount_;
    }
    changed_.notify_all();
    backend_.wake();
}

}  // namespace platform

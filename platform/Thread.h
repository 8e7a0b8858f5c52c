#pragma once
// A worker thread. initInstance() and run() execute on the new thread; the thread tells
// the application when it ends, so the user-interface thread can wait for it while it
// keeps dispatching messages (the worker may be blocked in a send to that very thread).

#include <atomic>
#include <thread>

namespace platform {

class Application;

class Thread {
public:
    Thread() = default;
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool start();
    bool isFinished() const { return finished_.load(); }
    int exitCode() const { return exitCode_.load(); }
    // User-interface thread: waits for the end, dispatching messages, then joins. Called
    // from inside the handler of a message this thread sent, that send returns 0 at once.
    void waitDispatching();

protected:
    virtual bool initInstance() { return true; }
    virtual int run() = 0;

private:
    std::thread worker_;
    std::atomic<bool> finished_{false};
    std::atomic<int> exitCode_{0};
};

}  // namespace platform

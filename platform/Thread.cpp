#include "Thread.h"

#include <cassert>

#include "Application.h"

namespace platform {

Thread::~Thread() {
    // The owner waits for the end before it lets go; joining here only catches a
    // programmer mistake without leaving a running thread behind.
    assert(!worker_.joinable() && "thread still running at destruction");
    if (worker_.joinable()) worker_.join();
}

bool Thread::start() {
    if (worker_.joinable()) return false;
    finished_ = false;
    Application* app = Application::exists() ? &Application::current() : nullptr;
    worker_ = std::thread([this, app] {
        const int code = initInstance() ? run() : 0;
        exitCode_ = code;
        finished_ = true;
        if (app != nullptr) app->wakeUp();
    });
    return true;
}

void Thread::waitDispatching() {
    if (!worker_.joinable()) return;
    if (Application::exists() && Application::current().isUiThread()) {
        // Waiting from inside the handler of a message this thread sent: the thread can only
        // end once its send returns, so it returns now.
        Application::current().releaseSendsInDelivery(worker_.get_id());
        Application::current().waitDispatching([this] { return finished_.load(); });
    }
    worker_.join();
}

}  // namespace platform

#include "Interrupt.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/Application.h"

namespace cli {
namespace {

constexpr char kInterruptByte = 'i';
constexpr char kStopByte = 'q';

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_wakeFd{-1};

extern "C" void onInterrupt(int) {
    g_interrupted.store(true);
    // write() is safe in a signal handler; a full pipe already holds a wake-up.
    if (const int fd = g_wakeFd.load(); fd >= 0) [[maybe_unused]]
        auto n = ::write(fd, &kInterruptByte, 1);
}

}  // namespace

void catchInterrupt() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interrupted() { return g_interrupted.load(); }

void markInterrupted(bool value) { g_interrupted.store(value); }

InterruptWake::InterruptWake(platform::Application& app) {
    if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this, &app] {
        char byte = 0;
        while (::read(pipe_[0], &byte, 1) == 1 && byte != kStopByte) app.wakeUp();
    });
    g_wakeFd.store(pipe_[1]);
}

InterruptWake::~InterruptWake() {
    g_wakeFd.store(-1);
    if (thread_.joinable()) {
        // Blocking write: the stop byte must reach the thread even behind a full pipe.
        ::fcntl(pipe_[1], F_SETFL, 0);
        [[maybe_unused]] auto n = ::write(pipe_[1], &kStopByte, 1);
        thread_.join();
    }
    for (int fd : pipe_) {
        if (fd >= 0) ::close(fd);
    }
}

}  // namespace cli

/*
 * Helpers shared by the port tests: a wrapping byte sequence, a bounded read loop, a
 * processor-time check that waits on a gone device sleep rather than spin, a wait run on another
 * thread while the test acts, and a child process that holds a device open until it is killed.
 */
#include "PortTestSupport.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <future>
#include <numeric>

namespace platform::comm::test {

Bytes sequence(std::size_t count) {
    Bytes bytes(count);
    // std::uint8_t wraps, so 300 bytes run 0 to 255 and then 0 to 43.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

Bytes readAll(CommPort& port, std::size_t count) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        // Waits in one-second steps so the deadline is checked at least once a second; any result
        // but Received just loops.
        if (port.waitReceive(std::chrono::milliseconds(1000)) != WaitResult::Received) {
            continue;
        }
        std::array<std::uint8_t, 80> buffer{};
        const std::size_t n = port.read(buffer);
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return got;
}

std::chrono::nanoseconds threadCpuTime() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

void expectGoneWaitsDoNotSpin(CommPort& port) {
    using namespace std::chrono_literals;
    const auto cpuBefore = threadCpuTime();
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(port.waitReceive(100ms), WaitResult::Gone);
    }
    // Three 100 ms waits must take at least 300 ms of wall time yet less than 100 ms of processor
    // time; a busy loop would spend most of the 300 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - before, 300ms);
    EXPECT_LT(threadCpuTime() - cpuBefore, 100ms);
}

std::optional<WaitResult> waitEndedBy(CommPort& port, const std::function<void()>& action) {
    auto waiting = std::async(std::launch::async, [&port] { return port.waitReceive(std::chrono::minutes(1)); });
    action();
    if (waiting.wait_for(kGenerous) != std::future_status::ready) return std::nullopt;
    return waiting.get();
}

OtherProgram::OtherProgram(const std::string& device, int notItsOwn) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
        // The child drops the test's master descriptor, so it counts only as a user of the slave.
        if (notItsOwn >= 0) ::close(notItsOwn);
        if (!device.empty()) (void)::open(device.c_str(), O_RDWR | O_NOCTTY);
        (void)::write(ready[1], "r", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // The parent blocks until the child has opened the device, so a test never looks before the
    // child is a user.
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
}

void OtherProgram::end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Reset so the destructor's call after an explicit end does nothing.
    pid_ = -1;
}

}  // namespace platform::comm::test

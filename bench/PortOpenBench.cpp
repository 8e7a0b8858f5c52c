// How long a free port takes from the open to the first request byte on the wire, on a
// machine with many processes: the open checks the lock file, takes the port exclusively
// and looks for other programs that hold it without any lock. Built with the project,
// not run by CTest; run on demand:
//
//   cmake --build <build> --target port_open_bench && <build>/bin/port_open_bench [PROCESSES]
//
// Starts idle processes until the machine has PROCESSES (400 unless given), each holding
// a few open files as real programs do, opens a pseudo-terminal's terminal side through
// the tool's port opener 50 times and writes one byte each time; the time is taken from
// the call of the opener to the byte's arrival at the far side. Prints the median and
// the slowest; fails when the median is above 10 ms.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/comm/PortOpener.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOpens = 50;
constexpr double kGoalMs = 10.0;

int processCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) ++count;
    }
    return count;
}

// Idle children that hold ten open files each until they are killed.
std::vector<pid_t> startIdleProcesses(int count) {
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int f = 0; f < 10; ++f) (void)::open("/dev/null", O_RDONLY);
            ::pause();
            ::_exit(0);
        }
        if (child > 0) children.push_back(child);
    }
    return children;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 400;
    const std::vector<pid_t> children = startIdleProcesses(std::max(0, wanted - processCount()));
    ::usleep(200000);  // the children have opened their files

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 2;
    }
    const std::string terminal = ::ptsname(master);

    std::vector<double> millis;
    for (int i = 0; i < kOpens; ++i) {
        const auto start = Clock::now();
        auto port = platform::comm::openPort(terminal);
        if (!port) {
            std::fprintf(stderr, "open %s: %s\n", terminal.c_str(), port.error().message.c_str());
            return 2;
        }
        const std::uint8_t request = 0x85;
        (*port)->write(std::span(&request, 1));
        pollfd ready{master, POLLIN, 0};
        ::poll(&ready, 1, 1000);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::uint8_t byte = 0;
        (void)::read(master, &byte, 1);
    }
    const int processes = processCount();
    for (pid_t child : children) ::kill(child, SIGKILL);
    for (pid_t child : children) ::waitpid(child, nullptr, 0);

    std::sort(millis.begin(), millis.end());
    const double median = millis[millis.size() / 2];
    std::printf(
        "port open to first byte with %d processes: median %.2f ms, slowest %.2f ms (goal: median <= %.0f ms)\n",
        processes, median, millis.back(), kGoalMs);
    return median <= kGoalMs ? 0 : 1;
}

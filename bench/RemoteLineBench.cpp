// What a terminal server costs: FRAM save and the auto-detection through ser2net's
// RFC 2217 port against the same on the pseudo-terminal itself, as a ratio taken in one
// run. Built with the project, not run by CTest; run on demand (needs ser2net):
//
//   cmake --build <build> --target remote_line_bench && <build>/bin/remote_line_bench [ROUNDS]
//
// The simulated controllers sit on a pseudo-terminal paced like the real line (9600 baud
// 8N1, 1.0417 ms a byte each way). zolvane-cli runs "fram save" ROUNDS times (default 5)
// and "detect" once on each path, the two paths taking turns so that a slow moment of the
// machine falls on both. ser2net listens on a loopback port chosen at run time.

#include <signal.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/ChildProcess.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/PacedPort.h"
#include "sim/PtyPort.h"
#include "sim/SimulatedLine.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Read from the kernel's table, so no connection opens ser2net's device early.
bool listening(int port) {
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string row;
    while (std::getline(table, row)) {
        if (row.find(wanted) != std::string::npos && row.find(" 0A ") != std::string::npos) return true;
    }
    return false;
}

// Runs zolvane-cli; its elapsed time, or a negative time when it failed.
double runTool(const std::vector<std::string>& args, const std::string& profile) {
    std::vector<std::string> argv{ZOLVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto start = Clock::now();
    cli::testing::ChildProcess tool(argv, {{"ZOLVANE_PROFILE", profile}});
    const int status = tool.finish(300s);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "zolvane-cli failed (%d): %s\n", status, tool.err().c_str());
        return -1;
    }
    return seconds;
}

struct Pair {
    double direct = 0;
    double remote = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto dir = std::filesystem::temp_directory_path() / ("zolvane-remote-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string profile = (dir / "profile.ini").string();

    auto pty = sim::PtyPort::open();
    if (!pty) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", pty.error().c_str());
        return 1;
    }
    sim::PacedPort paced(**pty, sim::lineCharacterTime(**pty, std::nullopt));
    sim::SimulatedLine line;
    line.setDefaultTurnaround(sim::kPacedTurnaround);
    for (const char* description : {"controller:5:halvex:fram=2048", "controller:12:jostra"}) {
        line.add(std::make_unique<sim::ControllerDevice>(*sim::parseControllerDescription(description)));
    }
    sim::LineServer server(paced, line);

    const int port = freePort();
    const auto config = dir / "ser2net.yaml";
    std::ofstream(config) << "connection: &bench\n  accepter: telnet(rfc2217),tcp,127.0.0.1," << port
                          << "\n  connector: serialdev," << (*pty)->slavePath() << ",9600n81,local\n";
    cli::testing::ChildProcess ser2net(
        {"/usr/sbin/ser2net", "-n", "-u", "-c", config.string(), "-P", (dir / "ser2net.pid").string()}, {});
    const auto deadline = Clock::now() + 10s;
    while (!listening(port) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    if (!ser2net.started() || !listening(port)) {
        std::fprintf(stderr, "ser2net did not start (is it installed?)\n");
        return 1;
    }

    const std::string remote = "rfc2217://127.0.0.1:" + std::to_string(port);
    const auto withPort = [](const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", name, "--device", "ID 5", "--model", "Varnis"});
        return args;
    };
    // Between two runs ser2net lets the terminal go; the next opener finds it free.
    const auto settle = [] { std::this_thread::sleep_for(300ms); };
    const auto measure = [&](std::vector<std::string> args, int times) {
        Pair total;
        for (int i = 0; i < times; ++i) {
            const bool remoteFirst = i % 2 == 1;
            for (int turn = 0; turn < 2; ++turn) {
                const bool isRemote = (turn == 0) == remoteFirst;
                const double t = runTool(withPort(isRemote ? remote : (*pty)->slavePath(), args), profile);
                if (t < 0) return Pair{-1, -1};
                (isRemote ? total.remote : total.direct) += t;
                settle();
            }
        }
        return total;
    };

    const Pair fram = measure({"fram", "save", (dir / "out.fram").string()}, rounds);
    const Pair scan = measure({"detect"}, 1);
    ser2net.signal(SIGTERM);
    server.stop();
    std::filesystem::remove_all(dir);
    if (fram.direct < 0 || scan.direct < 0) return 1;
    std::printf("%-28s %10s %10s %8s\n", "", "terminal", "ser2net", "ratio");
    std::printf("%-28s %9.3fs %9.3fs %8.4f\n", ("FRAM save x" + std::to_string(rounds)).c_str(), fram.direct,
                fram.remote, fram.remote / fram.direct);
    std::printf("%-28s %9.3fs %9.3fs %8.4f\n", "scan (detect)", scan.direct, scan.remote, scan.remote / scan.direct);
    return 0;
}

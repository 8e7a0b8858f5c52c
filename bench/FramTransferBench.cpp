// FRAM save and load, and the event display's read of a full trace buffer, as the
// technician runs them, over a line paced like the real one. Built with the project, not
// run by CTest; run on demand:
//
//   cmake --build <build> --target fram_transfer_bench && <build>/bin/fram_transfer_bench
//
// A simulated Halvex controller with 2048 bytes of FRAM and 999 trace buffer entries is
// served on a pseudo-terminal paced at the speed the tool sets (9600 baud 8N1: 1.0417 ms a
// byte, each direction its own wire; sim::PacedPort), answering after its turnaround
// (3 ms). zolvane-cli runs "fram load FILE", "fram save FILE" and "events" against it. For
// each the bench prints elapsed / (wire + device) of the exchange (from the first request
// onto the wire to the last reply arrived, WireTurns) and where the time went: start-up
// (program start to the first request), the tool's turn per exchange, the device's turns,
// the end (the last reply to the program's exit). Then it checks that the saved file is
// the loaded image.
//
// It fails (exit code 1) when a request went out before the whole reply to the one before
// had arrived (or while that request was still on the wire; the ratio then falls below
// 1.0), when the tool's median turn exceeds 1 ms or the ratio exceeds 1.02. The machine's load shows in these figures:
// repeat them on a quiet machine.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "WireTurns.h"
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

constexpr std::size_t kImageSize = 2048;

bool failed = false;

void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("    FAIL: %s\n", what);
    failed = true;
}

bool runTool(const char* what, const std::vector<std::string>& args, const std::string& profile,
             bench::WireTurns& turns) {
    turns.reset();
    std::vector<std::string> argv{ZOLVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto started = Clock::now();
    cli::testing::ChildProcess tool(argv, {{"ZOLVANE_PROFILE", profile}});
    const int status = tool.finish(300s);
    const auto ended = Clock::now();
    if (status != 0) {
        std::fprintf(stderr, "%s failed (%d): %s%s\n", what, status, tool.out().c_str(), tool.err().c_str());
        return false;
    }
    const bench::TurnSplit split = turns.split(started, ended);
    std::printf("%-6s elapsed / (wire + device) = %.4f (goal <= 1.02); whole command %.2f s\n", what, split.ratio(),
                bench::ms(ended - started) / 1000.0);
    std::fputs(split.describe().c_str(), stdout);
    check(split.overlaps == 0 && split.early == 0 && split.ratio() >= 1.0,
          "a request went out before the reply to the one before");
    check(split.toolMedian() <= 1ms, "the tool's median turn exceeds 1 ms");
    check(split.ratio() <= 1.02, "above 1.02 of the line's speed");
    std::fflush(stdout);
    return true;
}

std::vector<char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / ("zolvane-fram-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    auto pty = sim::PtyPort::open();
    if (!pty) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", pty.error().c_str());
        return 1;
    }
    bench::WireTurns turns;
    sim::PacedPort paced(**pty, sim::lineCharacterTime(**pty, std::nullopt),
                         [&turns](const sim::PacedPort::Stretch& s) { turns.add(s); });
    sim::SimulatedLine line;
    line.setDefaultTurnaround(sim::kPacedTurnaround);
    const auto config = sim::parseControllerDescription("controller:5:halvex:fram=2048:trace=999");
    if (!config) {
        std::fprintf(stderr, "%s\n", config.error().c_str());
        return 1;
    }
    line.add(std::make_unique<sim::ControllerDevice>(*config));
    sim::LineServer server(paced, line);

    std::vector<char> image(kImageSize);
    std::mt19937 random(2048);
    for (char& byte : image) byte = static_cast<char>(random() & 0xFF);
    const auto in = dir / "in.fram";
    const auto out = dir / "out.fram";
    std::ofstream(in, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));

    const std::vector<std::string> device = {"--port", (*pty)->slavePath(), "--device", "ID 5", "--model", "Varnis"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin(), device.begin(), device.end());
        return args;
    };
    const std::string profile = (dir / "profile.ini").string();
    bool ok = runTool("load", with({"fram", "load", in.string()}), profile, turns) &&
              runTool("save", with({"fram", "save", out.string()}), profile, turns) &&
              runTool("events", with({"events"}), profile, turns);
    if (ok && readFile(out) != image) {
        std::fprintf(stderr, "the saved file is not the loaded image\n");
        ok = false;
    }
    server.stop();
    std::filesystem::remove_all(dir);
    return ok && !failed ? 0 : 1;
}

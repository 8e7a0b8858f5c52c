// FRAM save and load as the technician runs them, over a line paced like the real one.
// Built with the project, not run by CTest; run on demand:
//
//   cmake --build <build> --target fram_transfer_bench && <build>/bin/fram_transfer_bench
//
// A simulated Halvex controller with 2048 bytes of FRAM is served on a pseudo-terminal
// whose simulator end moves one byte per 1.0417 ms in each direction (9600 baud, 8N1).
// zolvane-cli runs "fram load FILE" and then "fram save FILE" against it. For each the
// bench prints the elapsed time of the whole command (program start to exit) against the
// wire time of all bytes exchanged (both directions take turns, so the times add up),
// and where the rest of the time went:
//   start    program start to the first request byte on the wire
//   tool     each reply's last byte to the next request's first byte, summed
//   device   each request's last byte to its reply's first byte, summed (the simulator)
//   end      the last reply's last byte to the program's exit
//   other    what none of these holds: the paced terminal's own lateness (its thread wakes
//            a little after each byte's due time) and the turns not seen from the wire
// Then it checks that the saved file is the loaded image.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "PacedPort.h"
#include "cli/tests/ChildProcess.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/PtyPort.h"
#include "sim/SimulatedLine.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// 10 bits per byte at 9600 baud.
constexpr auto kByteTime = bench::PacedPort::kByteTime;
constexpr std::size_t kImageSize = 2048;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// When the bytes of each direction were on the wire, as the simulator's line server saw them.
class WireLog {
public:
    void record(sim::LineServer::Direction direction, std::size_t count) {
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        if (direction == sim::LineServer::Direction::Heard) {
            heardBytes_ += count;
            // The first byte of a request: the tool's turn since the last reply ends here.
            if (!lastWasHeard_) {
                if (firstHeard_ == Clock::time_point{}) firstHeard_ = now - kByteTime * count;
                if (lastSentEnd_ != Clock::time_point{}) tool_ += now - kByteTime * count - lastSentEnd_;
            }
            lastHeardEnd_ = now;
            lastWasHeard_ = true;
        } else {
            sentBytes_ += count;
            // A block of the reply has just left; its first byte left count byte times ago.
            if (lastWasHeard_) device_ += now - kByteTime * count - lastHeardEnd_;
            lastSentEnd_ = now;
            lastWasHeard_ = false;
        }
    }

    struct Summary {
        std::size_t bytes;
        Clock::duration wire, tool, device;
        Clock::time_point firstHeard, lastSentEnd;
    };
    Summary summary() {
        std::lock_guard lock(mutex_);
        const std::size_t bytes = heardBytes_ + sentBytes_;
        return {bytes, kByteTime * bytes, tool_, device_, firstHeard_, lastSentEnd_};
    }
    void reset() {
        std::lock_guard lock(mutex_);
        *this = WireLog{};
    }

private:
    WireLog& operator=(const WireLog& other) {
        heardBytes_ = other.heardBytes_;
        sentBytes_ = other.sentBytes_;
        tool_ = other.tool_;
        device_ = other.device_;
        firstHeard_ = other.firstHeard_;
        lastHeardEnd_ = other.lastHeardEnd_;
        lastSentEnd_ = other.lastSentEnd_;
        lastWasHeard_ = other.lastWasHeard_;
        return *this;
    }

    std::mutex mutex_;
    std::size_t heardBytes_ = 0;
    std::size_t sentBytes_ = 0;
    Clock::duration tool_{};
    Clock::duration device_{};
    Clock::time_point firstHeard_{};
    Clock::time_point lastHeardEnd_{};
    Clock::time_point lastSentEnd_{};
    bool lastWasHeard_ = false;
};

bool runTool(const char* what, const std::vector<std::string>& args, const std::string& profile, WireLog& log) {
    log.reset();
    std::vector<std::string> argv{ZOLVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto started = Clock::now();
    cli::testing::ChildProcess tool(argv, {{"ZOLVANE_PROFILE", profile}});
    const int status = tool.finish(120s);
    const auto ended = Clock::now();
    if (status != 0) {
        std::fprintf(stderr, "%s failed (%d): %s%s\n", what, status, tool.out().c_str(), tool.err().c_str());
        return false;
    }
    const auto s = log.summary();
    const auto elapsed = ended - started;
    std::printf("%-5s %5zu bytes on the wire, wire time %8.1f ms, elapsed %8.1f ms, ratio %.4f\n", what, s.bytes,
                ms(s.wire), ms(elapsed), ms(elapsed) / ms(s.wire));
    const auto start = s.firstHeard - started;
    const auto end = ended - s.lastSentEnd;
    const auto rest = elapsed - s.wire;
    std::printf("      rest %7.1f ms: start %.1f ms, tool %.1f ms, device %.1f ms, end %.1f ms, other %.1f ms\n",
                ms(rest), ms(start), ms(s.tool), ms(s.device), ms(end), ms(rest - start - s.tool - s.device - end));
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
    bench::PacedPort paced(**pty);
    sim::SimulatedLine line;
    const auto config = sim::parseControllerDescription("controller:5:halvex:fram=2048");
    line.add(std::make_unique<sim::ControllerDevice>(*config));
    WireLog log;
    sim::LineServer server(paced, line,
                           [&log](sim::LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
                               log.record(direction, bytes.size());
                           });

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
    bool ok = runTool("load", with({"fram", "load", in.string()}), profile, log) &&
              runTool("save", with({"fram", "save", out.string()}), profile, log);
    if (ok && readFile(out) != image) {
        std::fprintf(stderr, "the saved file is not the loaded image\n");
        ok = false;
    }
    server.stop();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}

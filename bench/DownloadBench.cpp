// How close the three firmware downloads come to the speed of the line. Each download
// runs against its simulated boot device on a pseudo-terminal paced at 9600 baud 8N1
// (PacedPort), with the real download windows on the headless application. Built with
// the project, not run by CTest; run on demand:
//
//   cmake --build <build> --target download_bench && <build>/bin/download_bench
//
// Printed ratios:
//   controller, netboard: elapsed time of the image exchange (from the first byte the
//     boot loader hears after its greeting to its "Program Entry") over the wire time of
//     every byte of that exchange, lines and answers one after the other, plus the boot
//     loader's own pauses before its greetings. Goal: at most 1.02.
//   pv: image bytes over what the line could carry while the image streamed (first to
//     last image byte the monitor heard), with a monitor that sends no XOFF. Goal: 98 %
//     or more.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "download/testing/HexImage.h"
#include "PacedPort.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "download/CPVDownload.h"
#include "functions/FunctionHost.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/ScriptedShell.h"
#include "platform/WinApp.h"
#include "platform/Window.h"
#include "serial/PortTableProfile.h"
#include "sim/BootLoaderSession.h"
#include "sim/DeviceFactory.h"
#include "sim/LineServer.h"
#include "sim/PtyPort.h"
#include "sim/SimulatedLine.h"

namespace {

using Clock = std::chrono::steady_clock;
using download::testing::hexImage;
using namespace std::chrono_literals;

class FrameStandIn final : public platform::Window, public functions::FunctionHost {
public:
    void SetIdle(int) override {}
};

// Every block heard and sent by the devices, with when.
class Traffic {
public:
    struct Block {
        bool heard;
        std::size_t bytes;
        Clock::time_point at;
        std::string text;
    };
    void add(sim::LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
        std::lock_guard lock(mutex_);
        blocks_.push_back({direction == sim::LineServer::Direction::Heard, bytes.size(), Clock::now(),
                           std::string(bytes.begin(), bytes.end())});
    }
    std::vector<Block> blocks() const {
        std::lock_guard lock(mutex_);
        return blocks_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Block> blocks_;
};

// One download against `devices` on a paced pseudo-terminal; the devices' traffic.
template <class Download>
std::vector<Traffic::Block> runDownload(const std::string& devices, const std::vector<std::string>& images,
                                        bool bootLines = false) {
    auto pty = sim::PtyPort::open();
    if (!pty) {
        std::fprintf(stderr, "download_bench: no pseudo-terminal: %s\n", pty.error().c_str());
        std::exit(1);
    }
    bench::PacedPort paced(*pty.value());
    sim::SimulatedLine line;
    for (std::string rest = devices; !rest.empty();) {
        const auto plus = rest.find('+');
        auto device = sim::makeDevice(rest.substr(0, plus));
        if (!device) {
            std::fprintf(stderr, "download_bench: %s\n", device.error().c_str());
            std::exit(1);
        }
        line.add(std::move(device).value());
        rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
    }
    Traffic traffic;
    sim::LineServer server(paced, line,
                           [&traffic](sim::LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
                               traffic.add(direction, bytes);
                           });

    const auto dir = std::filesystem::temp_directory_path() / ("zolvane-download-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("ZOLVANE_PROFILE", (dir / "profile.ini").c_str(), 1);
    platform::SteadyClock clock;
    platform::HeadlessBackend backend;
    platform::ScriptedShell shell;
    {
        platform::Application app(clock, backend, shell);
        platform::WinApp winApp("zolvane-download-bench");
        winApp.writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1),
                                  pty.value()->slavePath());
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto path = dir / ("image" + std::to_string(i) + ".hex");
            std::ofstream(path, std::ios::binary) << images[i];
            shell.answerFile(path.string());
        }
        FrameStandIn frame;
        frame.createWindow({});
        (new Download)->Create(frame.handle(), 0xBF, 0);
        // A pseudo-terminal carries no DTR or RTS: the devices hear of the tool's change.
        if (bootLines) server.announceLines({.dtr = true, .rts = false});
        app.waitDispatching([&frame] { return frame.children().empty(); });
        frame.destroyWindow();
    }
    server.stop();
    ::unsetenv("ZOLVANE_PROFILE");
    std::filesystem::remove_all(dir);
    return traffic.blocks();
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Elapsed over wire time of the exchange after the first greeting.
double exchangeRatio(const std::vector<Traffic::Block>& blocks) {
    std::size_t first = 0;
    while (first < blocks.size() && blocks[first].heard) ++first;  // the start requests
    ++first;                                                       // the greeting
    while (first < blocks.size() && !blocks[first].heard) ++first;
    if (first >= blocks.size()) return 0;
    std::size_t bytes = 0;
    for (std::size_t i = first; i < blocks.size(); ++i) bytes += blocks[i].bytes;
    // The first heard block arrived over the wire: its start is one block's time earlier.
    const Clock::time_point start = blocks[first].at - blocks[first].bytes * bench::PacedPort::kByteTime;
    const double wire =
        seconds(bytes * bench::PacedPort::kByteTime) + 2 * seconds(sim::BootLoaderSession::kGreetAgainPause);
    return seconds(blocks.back().at - start) / wire;
}

// Image bytes over what the line could carry while they streamed.
double streamShare(const std::vector<Traffic::Block>& blocks, std::size_t imageBytes) {
    // The monitor hears two Ctrl-Z and "F\n" before the image, then the image only.
    std::size_t before = 0;
    std::size_t i = 0;
    while (i < blocks.size() && before < 4) {
        if (blocks[i].heard) before += blocks[i].bytes;
        ++i;
    }
    Clock::time_point start{};
    Clock::time_point end{};
    std::size_t heard = 0;
    for (; i < blocks.size(); ++i) {
        if (!blocks[i].heard) continue;
        if (heard == 0) start = blocks[i].at - blocks[i].bytes * bench::PacedPort::kByteTime;
        heard += blocks[i].bytes;
        end = blocks[i].at;
    }
    if (heard != imageBytes)
        std::fprintf(stderr, "download_bench: the monitor heard %zu of %zu bytes\n", heard, imageBytes);
    return static_cast<double>(heard) * seconds(bench::PacedPort::kByteTime) / seconds(end - start);
}

}  // namespace

int main() {
    const std::string first = hexImage(2048, 32);
    const std::string second = "V1.00\r\n" + hexImage(4096, 32);
    const double controller =
        exchangeRatio(runDownload<CDownload>("controller:63:irlend+bootloader:63", {first, second}));
    std::printf("controller download: elapsed / wire time of lines and answers = %.4f (goal <= 1.02)\n", controller);
    std::fflush(stdout);

    const double netboard = exchangeRatio(runDownload<CCorvaneDownload>("netboard", {first, second}, true));
    std::printf("netboard download:   elapsed / wire time of lines and answers = %.4f (goal <= 1.02)\n", netboard);
    std::fflush(stdout);

    const std::string pv = hexImage(16384, 32);
    const double share = streamShare(runDownload<CPVDownload>("pvmonitor:xoff=0", {pv}, true), pv.size());
    std::printf("pv download:         image stream at %.2f %% of the line's capacity (goal >= 98 %%)\n", share * 100);
    return 0;
}

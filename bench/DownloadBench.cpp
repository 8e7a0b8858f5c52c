// How close the three firmware downloads come to the speed of the line. Each download
// runs against its simulated boot device on a pseudo-terminal paced at the speed the tool
// sets (9600 baud 8N1, 1.0417 ms a byte, each direction its own wire; sim::PacedPort),
// the devices answering after their turnaround (3 ms), with the real download windows on
// the headless application. Built with the project, not run by CTest; run on demand:
//
//   cmake --build <build> --target download_bench && <build>/bin/download_bench
//
// For the controller and network board downloads it prints elapsed / (wire + device) of
// the image exchange (from the first image line onto the wire to "Program Entry" arrived,
// WireTurns) and where the time went: start-up (the run's start to the first image line,
// the start requests and the greeting included), the tool's turn per exchange, the
// device's turns, the end. For the PV download: the image's bytes over what the line
// could carry while it streamed, with a monitor that sends no XOFF.
//
// It fails (exit code 1) when the tool wrote a line while its line before was still on
// the wire (it cannot have had the answer: an overlap) or the ratio is below 1.0, when the
// tool's median turn exceeds 1 ms, or when a goal is missed: ratio at most 1.02, PV
// stream at 99 % or more. The machine's
// load shows in these figures: repeat them on a quiet machine.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "WireTurns.h"
#include "download/testing/HexImage.h"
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
#include "sim/DeviceFactory.h"
#include "sim/LineServer.h"
#include "sim/PacedPort.h"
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

// One download against `devices` on a paced pseudo-terminal; its turns on the wire.
template <class Download>
bench::TurnSplit runDownload(const std::string& devices, const std::vector<std::string>& images, bool bootLines,
                             std::size_t skipToDevice) {
    auto pty = sim::PtyPort::open();
    if (!pty) {
        std::fprintf(stderr, "download_bench: no pseudo-terminal: %s\n", pty.error().c_str());
        std::exit(1);
    }
    bench::WireTurns turns;
    sim::PacedPort paced(*pty.value(), sim::lineCharacterTime(*pty.value(), std::nullopt),
                         [&turns](const sim::PacedPort::Stretch& s) { turns.add(s); });
    sim::SimulatedLine line;
    line.setDefaultTurnaround(sim::kPacedTurnaround);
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
    sim::LineServer server(paced, line);

    const auto dir = std::filesystem::temp_directory_path() / ("zolvane-download-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("ZOLVANE_PROFILE", (dir / "profile.ini").c_str(), 1);
    platform::SteadyClock clock;
    platform::HeadlessBackend backend;
    platform::ScriptedShell shell;
    Clock::time_point started;
    Clock::time_point ended;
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
        started = Clock::now();
        (new Download)->Create(frame.handle(), 0xBF, 0);
        // A pseudo-terminal carries no DTR or RTS: the devices hear of the tool's change.
        if (bootLines) server.announceLines({.dtr = true, .rts = false});
        app.waitDispatching([&frame] { return frame.children().empty(); });
        ended = Clock::now();
        frame.destroyWindow();
    }
    server.stop();
    if (const unsigned violations = line.protocolViolations(); violations > 0) {
        std::printf("    the device counted %u lines sent before the answer to the one before\n", violations);
    }
    ::unsetenv("ZOLVANE_PROFILE");
    std::filesystem::remove_all(dir);
    return turns.split(started, ended, skipToDevice);
}

bool failed = false;

void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("    FAIL: %s\n", what);
    failed = true;
}

// An exchange of lines and answers: its figures, then the checks.
void report(const char* name, const bench::TurnSplit& split, std::size_t imageBytes) {
    const double per100k = bench::ms(split.exchange) / 1000.0 * 100'000.0 / static_cast<double>(imageBytes);
    std::printf("%s: elapsed / (wire + device) of the image exchange = %.4f (goal <= 1.02); %.1f s per 100 KB\n", name,
                split.ratio(), per100k);
    std::fputs(split.describe().c_str(), stdout);
    // A line may follow a greeting before the greeting's line end has arrived (the tool
    // waits for its text): early turns are no fault here, overlaps are.
    check(split.overlaps == 0 && split.ratio() >= 1.0, "a line went out before the answer to the one before");
    check(split.toolMedian() <= std::chrono::milliseconds(1), "the tool's median turn exceeds 1 ms");
    check(split.ratio() <= 1.02, "above 1.02 of the line's speed");
    std::fflush(stdout);
}

}  // namespace

int main() {
    const std::string first = hexImage(2048, 32);
    const std::string second = "V1.00\r\n" + hexImage(4096, 32);
    const std::size_t bothImages = first.size() + second.size();
    // The controller's nine start requests of ten bytes each go before the dialogue.
    report("controller download",
           runDownload<CDownload>("controller:63:irlend+bootloader:63", {first, second}, false, 9 * 10), bothImages);
    report("netboard download  ", runDownload<CCorvaneDownload>("netboard", {first, second}, true, 0), bothImages);

    // The stream: everything the monitor hears after two Ctrl-Z and "F\n".
    const std::string pv = hexImage(16384, 32);
    const bench::TurnSplit stream = runDownload<CPVDownload>("pvmonitor:xoff=0", {pv}, true, 4);
    const double share = bench::ms(stream.toDeviceWire) / bench::ms(stream.toDeviceSpan);
    std::printf("pv download: image stream at %.2f %% of the line's capacity (goal >= 99 %%); %.1f s per 100 KB\n",
                share * 100, bench::ms(stream.toDeviceSpan) / 1000.0 * 100'000.0 / static_cast<double>(pv.size()));
    check(share >= 0.99, "the stream is below 99 % of the line's capacity");
    return failed ? 1 : 0;
}

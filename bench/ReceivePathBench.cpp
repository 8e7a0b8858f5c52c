// Benchmarks of the controller line's receive path. Built with the project, not run by
// CTest; run on demand:
//
//   cmake --build <build> --target receive_path_bench && <build>/bin/receive_path_bench
//
// ReceiveReply: a 4000-byte reply written at the far end of a virtual wire, read by the
// watch thread in 80-byte chunks, assembled and checked by the line, until the function
// window has handled WM_LINE_FRAME and copied the frame.
// IdleOpenLine: processor time of the whole process over ten seconds with one open line
// and nothing received, while the user-interface thread sleeps; it is the watch thread's
// time and must stay near zero.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/ScriptedShell.h"
#include "platform/WinApp.h"
#include "platform/Window.h"
#include "protocol/ControllerFrame.h"
#include "protocol/JB_V24.h"
#include "protocol/OpenControllerLine.h"
#include "serial/testing/TestWire.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kReplySize = 4000;

// The function window: copies each frame as it is handed over.
class FrameCopier final : public platform::Window {
public:
    std::size_t framesHandled = 0;
    Bytes lastFrame;

protected:
    platform::LResult onMessage(std::uint32_t message, platform::WParam, platform::LParam) override {
        if (message == protocol::WM_LINE_FRAME) {
            lastFrame = static_cast<protocol::JB_V24*>(protocol::Line::newestOpen())->CopyFrame();
            ++framesHandled;
        }
        return 0;
    }
};

// A headless program with one controller line on a test wire.
class LineBench {
public:
    LineBench()
        : profileDir_(std::filesystem::temp_directory_path() / ("zolvane-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(profileDir_);
        ::setenv("ZOLVANE_PROFILE", (profileDir_ / "profile.ini").c_str(), 1);
        app_ = std::make_unique<platform::Application>(clock_, backend_, shell_);
        winApp_ = std::make_unique<platform::WinApp>("zolvane-bench");
        serial::testing::TestWire::pointComAt(*winApp_);
        owner_.createWindow({});
        line_ = protocol::openControllerLine(owner_.handle(), {});
    }
    ~LineBench() {
        owner_.destroyWindow();  // closes the line
        winApp_.reset();
        app_.reset();
        ::unsetenv("ZOLVANE_PROFILE");
        std::filesystem::remove_all(profileDir_);
    }

    bool ok() const { return line_ != nullptr; }
    protocol::JB_V24& line() { return *line_; }
    platform::comm::VirtualWireEnd& farEnd() { return wire_.farEnd(); }
    FrameCopier& owner() { return owner_; }
    void dispatchUntil(const std::function<bool()>& done) { app_->waitDispatching(done); }

private:
    std::filesystem::path profileDir_;
    platform::SteadyClock clock_;
    platform::HeadlessBackend backend_;
    platform::ScriptedShell shell_;
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<platform::WinApp> winApp_;
    serial::testing::TestWire wire_;
    FrameCopier owner_;
    protocol::JB_V24* line_ = nullptr;
};

// A valid reply of kReplySize bytes: long header, status "00", hexadecimal data.
Bytes longReply() {
    Bytes body{0x85, '1', '2', '8', '0', '0', '0'};
    while (body.size() < kReplySize - protocol::kFrameTrailerLength)
        body.push_back("0123456789ABCDEF"[body.size() % 16]);
    return protocol::buildControllerFrame(body);
}

void ReceiveReply(benchmark::State& state) {
    LineBench bench;
    if (!bench.ok()) {
        state.SkipWithError("the line could not be opened");
        return;
    }
    const Bytes reply = longReply();
    const Bytes request{0x85, '1', '2', '8', '0'};
    Bytes discard(64);
    for (auto _ : state) {
        state.PauseTiming();
        bench.line().SendMessage(request);
        while (bench.farEnd().bytesWaiting() > 0) bench.farEnd().read(discard);
        const std::size_t before = bench.owner().framesHandled;
        state.ResumeTiming();

        bench.farEnd().write(reply);
        bench.dispatchUntil([&] { return bench.owner().framesHandled > before; });
    }
    if (bench.owner().lastFrame != reply) state.SkipWithError("the frame handed over differs from the reply");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(ReceiveReply)->Unit(benchmark::kMicrosecond)->UseRealTime();

double processCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void IdleOpenLine(benchmark::State& state) {
    LineBench bench;
    if (!bench.ok()) {
        state.SkipWithError("the line could not be opened");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        cpu = processCpuSeconds() - before;
    }
    state.counters["cpu_ms_per_10s"] = cpu * 1000.0;
    std::printf("idle open line: %.3f ms of processor time in 10 s\n", cpu * 1000.0);
}
BENCHMARK(IdleOpenLine)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

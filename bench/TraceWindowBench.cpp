// Benchmarks of the trace window. Built with the project, not run by CTest; run on demand:
//
//   cmake --build <build> --target trace_window_bench && <build>/bin/trace_window_bench
//
// A line at 9600 baud receives at most 960 bytes a second: 120 records of eight bytes.
// AppendSecondOfRecords: one second's records handed over from a watch thread and
// appended on the user-interface thread to a full channel (each drops the oldest row).
// PaintAllRows: all 200 rows drawn with Qt (offscreen) into an image, as a list as tall
// as the channel's whole content would show them; far below a second per paint keeps the
// window smooth at the line's full rate.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <thread>

#include "gui/qt/QtDrawContext.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/ScriptedShell.h"
#include "serial/CTraceWnd.h"

namespace {

constexpr std::uint32_t kRecordsPerSecond = 120;

// A headless program with the trace window open and full.
class TraceBench {
public:
    TraceBench() : app_(clock_, backend_, shell_) {
        trace_.Create(0, {});
        handOver(serial::CChannelWnd::kMaxRows);
    }
    ~TraceBench() { trace_.destroyWindow(); }

    void handOver(std::uint32_t records) {
        std::thread watch([&] {
            for (std::uint32_t n = 0; n < records; ++n) {
                trace_.channel().AddRecord(
                    {.count = 8, .data = {0x85, '1', '2', '3', '0', '0', '0', 0x00}, .sequence = ++sequence_});
            }
        });
        watch.join();
        platform::LoopDriver& loop = backend_.loop();
        while (loop.processOne()) {
        }
    }
    platform::ListBox& rows() { return trace_.channel().recordList(); }

private:
    platform::SteadyClock clock_;
    platform::HeadlessBackend backend_;
    platform::ScriptedShell shell_;
    platform::Application app_;
    serial::CTraceWnd trace_;
    std::uint32_t sequence_ = 0;
};

void AppendSecondOfRecords(benchmark::State& state) {
    TraceBench bench;
    for (auto _ : state) bench.handOver(kRecordsPerSecond);
}
BENCHMARK(AppendSecondOfRecords)->Unit(benchmark::kMicrosecond);

void PaintAllRows(benchmark::State& state) {
    TraceBench bench;
    const int height = serial::CChannelWnd::kMaxRows * serial::CChannelWnd::kRowHeight;
    const int width = bench.rows().rect().width();
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        platform::qt::QtDrawContext dc(painter);
        bench.rows().setTopIndex(0);
        bench.rows().paintRows(dc, width, height);
    }
}
BENCHMARK(PaintAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Benchmark of the frame check on a device that streams without a terminator: a megabyte
// in the 80-byte chunks the watch thread hands over, each followed by the check the line
// runs. The frame buffer keeps only the last longest reply, so the time grows with the
// stream's length, not with its square. Run on demand:
//
//   cmake --build <build> --target frame_check_bench && <build>/bin/frame_check_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "protocol/CheckV24Data.h"

namespace {

void StreamWithoutTerminator(benchmark::State& state) {
    const auto streamBytes = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> chunk(80);
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = i % 5 == 0 ? 0x85 : 'A';
    for (auto _ : state) {
        std::vector<std::uint8_t> frameBuffer;
        for (std::size_t sent = 0; sent < streamBytes; sent += chunk.size()) {
            frameBuffer.insert(frameBuffer.end(), chunk.begin(), chunk.end());
            benchmark::DoNotOptimize(protocol::CheckV24Data(frameBuffer));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(StreamWithoutTerminator)->Arg(64 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

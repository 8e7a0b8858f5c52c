// Reading and storing a profile costs time in proportion to its size: a profile of N
// values (about 30 bytes each) is read, and the device and model stored into it. Run with
// build/default/bin/profile_bench; the fitted complexity should be O(N).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/Profile.h"

namespace {

std::filesystem::path writeProfile(long values) {
    const auto file = std::filesystem::temp_directory_path() / ("profile-bench-" + std::to_string(::getpid()) + ".ini");
    std::ofstream out(file);
    out << "; the technician's notes\n[Device]\nDevice=ID 1\n[Other]\n";
    for (long i = 0; i < values; ++i) out << "key" << i << "=some value text\n";
    return file;
}

void ReadProfile(benchmark::State& state) {
    const auto file = writeProfile(state.range(0));
    for (auto _ : state) {
        platform::Profile profile(file);
        benchmark::DoNotOptimize(profile.getString("Device", "Device", ""));
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(file);
}

void StoreDeviceAndModel(benchmark::State& state) {
    const auto file = writeProfile(state.range(0));
    platform::Profile profile(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.writeStrings("Device", {{"Device", "ID 7"}, {"Model", "Pellora"}}).ok());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(ReadProfile)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Complexity(benchmark::oN);
BENCHMARK(StoreDeviceAndModel)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Complexity(benchmark::oN);
BENCHMARK_MAIN();

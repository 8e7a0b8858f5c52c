/*
 * Measures for the soak tests, taken from the environment, the build's sanitizer macros, /proc and
 * the allocator.
 */
#include "SoakMeasures.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define ZOLVANE_SOAK_SANITIZED 1
#endif

namespace platform::testing {

std::vector<std::uint32_t> soakSeeds() {
    if (const char* seed = std::getenv("ZOLVANE_SOAK_SEED"); seed != nullptr && *seed != '\0') {
        // The value is parsed as decimal: "12x" gives 12, and text with no leading digits gives
        // seed 0.
        return {static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))};
    }
    return {1, 2, 3};
}

int soakRounds(int rounds) {
#ifdef ZOLVANE_SOAK_SANITIZED
    // For example, 40 rounds become 10, and 3 rounds become 1 rather than 0.
    return std::max(1, rounds / 4);
#else
    return std::max(1, rounds);
#endif
}

std::size_t threadCount() {
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer's runtime starts a thread of its own when the program creates
    // its first one: one created here first makes it part of every count.
    static const bool runtimeThreadStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)runtimeThreadStarted;
#endif
    // Each entry of /proc/self/task is one thread of this process, so counting the entries counts
    // the threads.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

std::size_t threadsAfterJoins(std::size_t expected, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::size_t count = threadCount();
    // Polls every millisecond and returns the last count, which may still be above expected when
    // the bound runs out.
    while (count > expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = threadCount();
    }
    return count;
}

std::size_t heapInUse() {
#ifdef ZOLVANE_SOAK_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    // Bytes in use in ordinary heap chunks plus bytes in mmapped blocks.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace platform::testing

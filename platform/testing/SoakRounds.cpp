/*
 * Runs a soak's rounds seed by seed and checks after each round for messages sent to gone windows,
 * leftovers and extra threads, then checks heap growth once at the end. The baselines are taken
 * once for all seeds. The gone-window count is read at entry, the thread count after the first
 * round, and the heap size at the warm-up round of the first seed only, so later seeds count
 * toward the growth.
 */
#include "SoakRounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "SoakMeasures.h"
#include "platform/Application.h"

namespace platform::testing {

std::ptrdiff_t runSoakRounds(const Application& app, const SoakRound& soak) {
    using namespace std::chrono_literals;
    // Counted after the first round: a sanitizer's runtime starts a thread of its own
    // when the first line starts its watch thread.
    const std::size_t threadsAtStart = threadCount();
    std::optional<std::size_t> threadsBefore;
    const std::uint64_t goneBefore = app.messagesForGoneWindows();
    std::optional<std::size_t> heapAfterWarmUp;
    const int rounds = soakRounds(soak.rounds);
    // For example, 40 rounds (10 under a sanitizer) with kMiddleRound measure the heap after round
    // 20 (or 5); a fixed warm-up round past the last round is moved down to it.
    const int warmUpRound = soak.warmUpRound == kMiddleRound ? rounds / 2 : std::min(soak.warmUpRound, rounds);
    for (const std::uint32_t seed : soakSeeds()) {
        SCOPED_TRACE(::testing::Message()
                     << soak.name << " with seed " << seed << " (ZOLVANE_SOAK_SEED=" << seed << " runs it alone)");
        soak.startSeed(seed);
        // Round 0 is the fault-free one, so each seed runs rounds + 1 rounds. A stuck soak ends
        // that seed's rounds early without failing here.
        for (int r = 0; r <= rounds && !soak.stuck(); ++r) {
            SCOPED_TRACE(::testing::Message() << "round " << r << (r == 0 ? " (without faults)" : ""));
            soak.round(r == 0);
            EXPECT_EQ(app.messagesForGoneWindows(), goneBefore) << "a message came for a window that is gone";
            const std::string left = soak.leftBehind();
            EXPECT_EQ(left, "") << left << " outlived its window";
            // The baseline waits only 100 ms for the count to settle toward the count at start,
            // and it serves every later round of every seed.
            if (!threadsBefore) threadsBefore = threadsAfterJoins(threadsAtStart, 100ms);
            EXPECT_EQ(threadsAfterJoins(*threadsBefore), *threadsBefore) << "a thread was left behind";
            if (r == 0 && soak.afterFaultFreeRound) soak.afterFaultFreeRound(seed);
            if (r == warmUpRound && !heapAfterWarmUp) heapAfterWarmUp = heapInUse();
            // Any failure returns 0 at once, so the heap check below never runs after a failure.
            if (::testing::Test::HasFailure()) return 0;
        }
    }
    if (!heapAfterWarmUp) return 0;
    const std::size_t heapAtEnd = heapInUse();
    EXPECT_LT(heapAtEnd, *heapAfterWarmUp + soak.heapGrowthBound)
        << "the heap grew from " << *heapAfterWarmUp << " to " << heapAtEnd << " bytes";
    // The result is negative when the heap shrank.
    return static_cast<std::ptrdiff_t>(heapAtEnd) - static_cast<std::ptrdiff_t>(*heapAfterWarmUp);
}

}  // namespace platform::testing

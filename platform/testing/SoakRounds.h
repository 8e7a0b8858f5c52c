#pragma once
// The round loop of the fault soaks. For each seed (soakSeeds) it starts the seed, runs
// round 0 without faults and then `rounds` rounds with faults (soakRounds), and after
// every round checks that nothing was left behind: no message sent to a window that is
// gone, no line that outlived its window, the threads back to their count after the
// first round. At the end the heap must not have grown by the bound or more since the
// warm-up round. A failure names the soak, the seed (with the ZOLVANE_SOAK_SEED that
// replays it) and the round; the loop stops at the first failing round or a stuck one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Application;
}

namespace platform::testing {

// The warm-up round in the middle of the rounds a build runs.
inline constexpr int kMiddleRound = -1;

struct SoakRound {
    std::string name;  // of the soak, for the messages
    int rounds;        // with faults, per seed, before soakRounds()
    int warmUpRound;   // whose end the heap is measured from, or kMiddleRound
    std::size_t heapGrowthBound;
    std::function<void(std::uint32_t seed)> startSeed;
    std::function<void(bool faultFree)> round;
    // After the fault-free round of a seed (optional): set up the faults of the seed.
    std::function<void(std::uint32_t seed)> afterFaultFreeRound;
    // What outlived its window after a round ("the download line"); empty when nothing.
    std::function<std::string()> leftBehind;
    std::function<bool()> stuck;
};

// Returns how far the heap grew from the warm-up round to the end (0 when the loop
// stopped before the warm-up round).
std::ptrdiff_t runSoakRounds(const Application& app, const SoakRound& soak);

}  // namespace platform::testing

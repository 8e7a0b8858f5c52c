#pragma once
// What the fault soaks and the unplug tests share: the soaks' seeds, how many rounds a
// build can afford, and the measures of what a function may leave behind (threads, heap).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::testing {

// The seeds 1, 2 and 3, or only the one ZOLVANE_SOAK_SEED names (to replay a failure).
std::vector<std::uint32_t> soakSeeds();

// `rounds`, or a quarter of them (at least 1) under a sanitizer, which makes every
// exchange many times slower.
int soakRounds(int rounds);

// The threads of this process.
std::size_t threadCount();

// The threads of the process once those that ended have left it: a joined thread still
// shows in /proc for a moment after its join returned. Waits at most `bound` for the
// count to come down to `expected`.
std::size_t threadsAfterJoins(std::size_t expected, std::chrono::milliseconds bound = std::chrono::seconds(2));

// The bytes of heap in use (the sanitizer's count in a sanitizer build, whose allocator
// keeps the heap).
std::size_t heapInUse();

}  // namespace platform::testing

#pragma once
// The time a transfer still needs, judged from how long its part so far took.

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// Whole seconds left (rounded up, so a transfer never shows 0 before it is done) for
// `done` of `total` units after `elapsed`; none while nothing is done yet or when the
// transfer is complete.
std::optional<std::uint64_t> remainingSeconds(std::chrono::milliseconds elapsed, std::uint64_t done,
                                              std::uint64_t total);

}  // namespace platform

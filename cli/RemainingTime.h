#pragma once
// The time a transfer still needs, judged from how long its part so far took: shown
// after the progress bar of save and load as "  1:05 left".

#include <chrono>
#include <cstdint>
#include <string>

namespace cli {

// "  M:SS left" for `done` of `total` units after `elapsed`; empty while nothing is done
// yet or when the transfer is complete.
std::string remainingTimeText(std::chrono::steady_clock::duration elapsed, std::uint64_t done, std::uint64_t total);

}  // namespace cli

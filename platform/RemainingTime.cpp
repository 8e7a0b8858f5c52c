/*
 * Projects the remaining time from the average time per unit so far.
 */
#include "RemainingTime.h"

#include <algorithm>

namespace platform {

std::optional<std::uint64_t> remainingSeconds(std::chrono::milliseconds elapsed, std::uint64_t done,
                                              std::uint64_t total) {
    if (done == 0 || done >= total) return std::nullopt;
    const auto elapsedMs = static_cast<std::uint64_t>(std::max<std::int64_t>(0, elapsed.count()));
    // Both divisions round up: after 3000 ms for 3 of 10 units, 7000 ms, so 7 s.
    const std::uint64_t remainingMs = (elapsedMs * (total - done) + done - 1) / done;
    return (remainingMs + 999) / 1000;
}

}  // namespace platform

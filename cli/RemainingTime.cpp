#include "RemainingTime.h"

#include <cstdio>

namespace cli {

std::string remainingTimeText(std::chrono::steady_clock::duration elapsed, std::uint64_t done, std::uint64_t total) {
    if (done == 0 || done >= total) return {};
    const auto elapsedMs = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    // Rounded up: a transfer never shows "0:00 left" before it is done.
    const std::uint64_t remainingMs = (elapsedMs * (total - done) + done - 1) / done;
    const std::uint64_t seconds = (remainingMs + 999) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "  %llu:%02llu left", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

}  // namespace cli

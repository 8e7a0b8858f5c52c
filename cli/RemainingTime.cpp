/*
 * Formats the remaining time of a transfer as "  M:SS left" from the platform estimate, or empty
 * text when there is none.
 */
#include "RemainingTime.h"

#include <cstdio>

#include "platform/RemainingTime.h"

namespace cli {

std::string remainingTimeText(std::chrono::steady_clock::duration elapsed, std::uint64_t done, std::uint64_t total) {
    const auto seconds =
        platform::remainingSeconds(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed), done, total);
    // No estimate gives empty text, so nothing follows the bar; minutes are not wrapped into
    // hours, so 3725 seconds gives "  62:05 left".
    if (!seconds) return {};
    char text[32];
    std::snprintf(text, sizeof text, "  %llu:%02llu left", static_cast<unsigned long long>(*seconds / 60),
                  static_cast<unsigned long long>(*seconds % 60));
    return text;
}

}  // namespace cli

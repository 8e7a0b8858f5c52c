// The remaining time shown after the progress bar of save and load.
#include <gtest/gtest.h>

#include "cli/RemainingTime.h"

namespace cli {
namespace {

using namespace std::chrono_literals;

struct RemainingCase {
    std::chrono::milliseconds elapsed;
    std::uint64_t done;
    std::uint64_t total;
    const char* text;
};

TEST(RemainingTimeTest, ThePaceSoFarGivesTheRest) {
    const RemainingCase cases[] = {
        {2000ms, 1024, 4096, "  0:06 left"},   // a quarter in two seconds
        {30000ms, 1024, 4096, "  1:30 left"},  // minutes and seconds
        {10ms, 4095, 4096, "  0:01 left"},     // rounded up, never 0:00 before the end
        {5000ms, 0, 4096, ""},                 // no pace yet
        {5000ms, 4096, 4096, ""},              // done
        {5000ms, 5000, 4096, ""},              // past the total
    };
    for (const RemainingCase& c : cases) {
        EXPECT_EQ(remainingTimeText(c.elapsed, c.done, c.total), c.text) << c.done << " of " << c.total;
    }
}

}  // namespace
}  // namespace cli

// What counts as a position offset when the technician types one.
#include "functions/OffsetText.h"

#include <gtest/gtest.h>

namespace functions {
namespace {

TEST(OffsetTextTest, WholeDecimalNumbersFromMinus128To127) {
    // Leading blanks and tabs and one sign are accepted, and an empty text reads as 0. Trailing
    // blanks, hex, a lone sign and any number outside -128 to 127 give no value, even a number too
    // long for a machine integer.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"", 0},
        {"0", 0},
        {"-5", -5},
        {"+12", 12},
        {"  7", 7},
        {"\t-128", -128},
        {"127", 127},
        {"-0", 0},
        {"0127", 127},
        {"128", std::nullopt},
        {"-129", std::nullopt},
        {"200", std::nullopt},
        {"0x10", std::nullopt},
        {"5 ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"1-", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto read = readOffsetText(text);
        EXPECT_EQ(read.has_value(), expected.has_value());
        // Values are compared only when both exist; a difference in presence is already reported
        // by the line above.
        if (read && expected) {
            EXPECT_EQ(*read, *expected);
        }
    }
}

}  // namespace
}  // namespace functions

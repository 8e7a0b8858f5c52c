/*
 * Checks the receive filter. It turns the bytes a driver hands over into data. A doubled 0xFF
 * becomes one 0xFF. 0xFF 0x00 before a byte marks that byte, which is counted and kept. With flow
 * control on, XOFF and XON pause and resume output instead of being data. Each table case feeds
 * its reads in order into one new filter, then checks the data, the marked count and the pause.
 */
#include <gtest/gtest.h>

#include "platform/comm/ReceiveFilter.h"

namespace platform::comm {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct FilterCase {
    const char* name;
    // Whether the filter treats XOFF and XON as commands; without it they pass through as data.
    bool flowControl;
    std::vector<Bytes> reads;  // as the driver hands them over, one read each
    // The bytes expected in the output queue after all reads, in order.
    Bytes data;
    // How many marked bytes all the reads held together, as the first takeMarkedCount returns it.
    unsigned marked;
    // Whether output is paused after the last read, set by the last unmarked XOFF or XON seen.
    bool paused;
};

// Lets gtest print a case by its name instead of dumping the struct's raw bytes in failure
// messages.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ReceiveFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ReceiveFilterCases, DecodesDriverBytes) {
    const FilterCase& c = GetParam();
    ReceiveFilter filter;
    filter.setFlowControl(c.flowControl);
    std::deque<std::uint8_t> out;
    // Each read is a separate feed. An escape cut between two reads, as in MarkerSplitAcrossReads,
    // must therefore be carried over in the filter's state.
    for (const Bytes& read : c.reads) {
        filter.feed(read, out);
    }
    EXPECT_EQ(Bytes(out.begin(), out.end()), c.data);
    EXPECT_EQ(filter.takeMarkedCount(), c.marked);
    // Taking the count clears it, so a second take straight after returns zero.
    EXPECT_EQ(filter.takeMarkedCount(), 0U);
    EXPECT_EQ(filter.outputPaused(), c.paused);
}

// The name lambda makes each case's name its test name, so names must be distinct and usable as
// gtest test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveFilterCases,
    ::testing::Values(
        FilterCase{"PlainData", false, {{'a', 0x00, 0x7F, 0x80}}, {'a', 0x00, 0x7F, 0x80}, 0, false},
        FilterCase{"DoubledEscapeIsOneFF", false, {{0xFF, 0xFF, 'x'}}, {0xFF, 'x'}, 0, false},
        FilterCase{"MarkedCharacterIsCountedAndKept", false, {{'a', 0xFF, 0x00, 'b', 'c'}}, {'a', 'b', 'c'}, 1, false},
        FilterCase{"BreakMarkGivesNul", false, {{0xFF, 0x00, 0x00}}, {0x00}, 1, false},
        FilterCase{
            "MarkerSplitAcrossReads", false, {{'a', 0xFF}, {0x00}, {'b'}, {0xFF}, {0xFF}}, {'a', 'b', 0xFF}, 1, false},
        FilterCase{"StrayEscapeKeepsBothBytes", false, {{0xFF, 'z'}}, {0xFF, 'z'}, 0, false},
        FilterCase{
            "FlowCharactersAreDataWithoutFlowControl", false, {{0x13, 0x11, 0x13}}, {0x13, 0x11, 0x13}, 0, false},
        FilterCase{"XoffPausesAndIsNotData", true, {{'a', 0x13, 'b'}}, {'a', 'b'}, 0, true},
        FilterCase{"XonResumes", true, {{0x13}, {'a', 0x11}}, {'a'}, 0, false},
        FilterCase{"MarkedXoffIsCorruptDataNotACommand", true, {{0xFF, 0x00, 0x13}}, {0x13}, 1, false}),
    [](const ::testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

TEST(ReceiveFilter, SwitchingFlowControlOffReleasesAPause) {
    ReceiveFilter filter;
    filter.setFlowControl(true);
    std::deque<std::uint8_t> out;
    // A lone unmarked XOFF with flow control on pauses output.
    filter.feed(Bytes{0x13}, out);
    ASSERT_TRUE(filter.outputPaused());
    // Turning flow control off must clear the pause left by that earlier XOFF.
    filter.setFlowControl(false);
    EXPECT_FALSE(filter.outputPaused());
}

}  // namespace
}  // namespace platform::comm

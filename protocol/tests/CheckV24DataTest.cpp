// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
#include "CheckV24Data.h"
#include "ControllerFrame.h"
#include "LineTraceTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace protocol {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A reply as the controller sends it: the bytes, their checksum and the terminator.
Bytes reply(std::string_view content) { return buildControllerFrame(bytes(content)); }

const Bytes kGoodLong = reply("\x85" "1235" "00" "00A1");
const Bytes kGoodShort = reply("\xBF" "@" "00" "0012");

struct Case {
    const char* name;
    Bytes buffer;
    bool found;
    LineError error;
    Bytes bufferAfter;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckV24DataCases : public testing::TestWithParam<Case> {};

TEST_P(CheckV24DataCases, FindsChecksAndTrims)
{
    Case c = GetParam();
    const FrameCheck result = CheckV24Data(c.buffer);
    EXPECT_EQ(result.found, c.found);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(c.buffer, c.bufferAfter);
}

Bytes lowerCaseChecksum()
{
    Bytes frame = reply("\x85" "1011");  // checksum 8EA9
    frame[6] = 'e';
    frame[7] = 'a';
    return frame;
}

Bytes corruptedData()
{
    Bytes frame = kGoodLong;
    frame[8] = '1';
    return frame;
}

const Bytes kStatus07 = reply("\x85" "1241" "07" "0000");

INSTANTIATE_TEST_SUITE_P(
    Table, CheckV24DataCases,
    testing::Values(
        Case{"LongHeaderFrame", kGoodLong, true, LineError::None, kGoodLong},
        Case{"ShortHeaderFrame", kGoodShort, true, LineError::None, kGoodShort},
        Case{"GarbageAndZeroBeforeStartRemoved", Bytes{0x41, 0x00} + kGoodLong, true, LineError::None, kGoodLong},
        Case{"NewestStartByteBeforeTerminatorWins", Bytes{0x85, 'x'} + kGoodLong, true, LineError::None,
             kGoodLong},
        Case{"BytesBehindTheTerminatorStay", kGoodShort + bytes("\x85" "12"), true, LineError::None,
             kGoodShort + bytes("\x85" "12")},
        Case{"StatusNotZeroKeepsFrame", Bytes{0x41} + kStatus07, false, LineError::Status, kStatus07},
        Case{"ShortHeaderStatusNotZero", reply("\x85" "@" "01"), false, LineError::Status, reply("\x85" "@" "01")},
        Case{"LowerCaseChecksumIsWrong", lowerCaseChecksum(), false, LineError::Checksum, lowerCaseChecksum()},
        Case{"CorruptedDataIsWrong", corruptedData(), false, LineError::Checksum, corruptedData()},
        // Six bytes leave no room for status characters: the short header reads them
        // from the checksum characters, the long header from the last checksum character
        // and the terminator.
        Case{"SixByteFrameStatusFromChecksum", reply("\x85" "x"), false, LineError::Status, reply("\x85" "x")},
        Case{"SixByteFrameStatusFromTerminator", reply("\x85" "5"), false, LineError::Status, reply("\x85" "5")},
        Case{"SixByteFrameWhoseChecksumStartsWith00", reply("\x81" "F"), true, LineError::None, reply("\x81" "F")},
        Case{"FewerThanSevenBytesWait", Bytes{0x85, '1', '0', 0x00}, false, LineError::None,
             Bytes{0x85, '1', '0', 0x00}},
        Case{"NoTerminatorYetWaits", bytes("\x85" "1235" "00" "00A1"), false, LineError::None,
             bytes("\x85" "1235" "00" "00A1")},
        Case{"NoStartByteWaits", bytes(std::string_view("abcdefg\0", 8)), false, LineError::None,
             bytes(std::string_view("abcdefg\0", 8))},
        // The only start byte lies at index N - 5 or later: not taken, the bytes wait.
        Case{"StartByteTooCloseToTheEndNotTaken", Bytes{0x41, 0x41, 0x41, 0x85, '1', 0x00, 0x41}, false,
             LineError::None, Bytes{0x41, 0x41, 0x41, 0x85, '1', 0x00, 0x41}},
        Case{"FrameShorterThanSixEmptiesBuffer", Bytes{0x41, 0x85, 'a', 'b', 'c', 0x00, 0x41}, false,
             LineError::None, Bytes{}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(CheckV24Data, IllegalLengthWritesItsTraceLine)
{
    Bytes buffer{0x85, 'a', 'b', 'c', 0x00, 0x41, 0x41};
    std::string trace;
    CheckV24Data(buffer, [&](std::string_view line) { trace += line; });
    EXPECT_EQ(trace, trace::kIllegalLength);
}

TEST(CheckV24Data, GoodFrameWritesNoTraceLine)
{
    Bytes buffer = kGoodLong;
    std::string trace;
    CheckV24Data(buffer, [&](std::string_view line) { trace += line; });
    EXPECT_EQ(trace, "");
}

TEST(CheckV24Data, ReplySplitIntoChunksIsFoundWithTheChunkHoldingTheTerminator)
{
    const Bytes whole = Bytes{0x41} + kGoodLong;
    Bytes buffer;
    for (std::size_t at = 0; at < whole.size(); at += 3) {
        buffer.insert(buffer.end(), whole.begin() + static_cast<std::ptrdiff_t>(at),
                      whole.begin() + static_cast<std::ptrdiff_t>(std::min(at + 3, whole.size())));
        const FrameCheck result = CheckV24Data(buffer);
        const bool last = at + 3 >= whole.size();
        EXPECT_EQ(result.found, last) << "after " << buffer.size() << " bytes";
        EXPECT_EQ(result.error, LineError::None);
    }
    EXPECT_EQ(buffer, kGoodLong);
}

TEST(CheckV24Data, ShortFrameNearTheEndIsDroppedOnlyOnceMoreBytesArrive)
{
    Bytes buffer{0x41, 0x41, 0x41, 0x85, '1', 0x00, 0x41};
    EXPECT_FALSE(CheckV24Data(buffer).found);
    EXPECT_EQ(buffer.size(), 7u);

    buffer.insert(buffer.end(), {0x41, 0x41});
    const FrameCheck result = CheckV24Data(buffer);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.error, LineError::None);
    EXPECT_TRUE(buffer.empty());
}

// Feeds the stream in chunks of 80 bytes, as the watch thread hands them over, checking
// after each; the largest buffer seen and the last check's result.
struct Fed {
    std::size_t largest = 0;
    FrameCheck last;
};

Fed feedInChunks(Bytes& buffer, const Bytes& stream)
{
    Fed fed;
    for (std::size_t at = 0; at < stream.size(); at += 80) {
        const auto end = stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + 80, stream.size()));
        buffer.insert(buffer.end(), stream.begin() + static_cast<std::ptrdiff_t>(at), end);
        fed.last = CheckV24Data(buffer);
        fed.largest = std::max(fed.largest, buffer.size());
    }
    return fed;
}

// The trace buffer reply at its longest: 999 entries of event 3009 with four payload bytes.
Bytes longestReply()
{
    std::string content = "\x85" "1230" "00";
    for (int entry = 0; entry < 999; ++entry) content += "300901020304";
    content += "30090000" "0000002A";
    return reply(content);
}

TEST(CheckV24Data, StreamWithoutTerminatorKeepsTheBufferWithinTheLongestReply)
{
    // A megabyte of start bytes and text, never a terminator, then a good reply.
    Bytes stream;
    while (stream.size() < 1024 * 1024) stream.insert(stream.end(), {0x85, '1', '2', 0xBF, 'x'});
    Bytes buffer;
    const Fed fed = feedInChunks(buffer, stream);
    EXPECT_FALSE(fed.last.found);
    EXPECT_EQ(fed.last.error, LineError::None);
    EXPECT_LE(fed.largest, kLongestReplyFrame + 80);
    EXPECT_EQ(buffer.size(), kLongestReplyFrame);

    EXPECT_TRUE(feedInChunks(buffer, kGoodLong).last.found);
    EXPECT_EQ(buffer, kGoodLong);
}

TEST(CheckV24Data, DeviceSendingOnAfterAFoundFrameCannotGrowTheBuffer)
{
    // The line keeps a found frame until the next request; the device goes on sending.
    Bytes buffer = kGoodLong;
    const Fed fed = feedInChunks(buffer, Bytes(1024 * 1024, 'x'));
    EXPECT_TRUE(fed.last.found);
    EXPECT_LE(fed.largest, kLongestReplyFrame + 80);
    EXPECT_TRUE(std::equal(kGoodLong.begin(), kGoodLong.end(), buffer.begin()));
}

TEST(CheckV24Data, LongestReplyAfterGarbageIsFoundWhole)
{
    const Bytes longest = longestReply();
    ASSERT_EQ(longest.size(), kLongestReplyFrame);
    Bytes buffer;
    const Fed fed = feedInChunks(buffer, Bytes(20000, 'g') + Bytes{0x85, 'z'} + longest);
    EXPECT_TRUE(fed.last.found);
    EXPECT_EQ(buffer, longest);
}

}  // namespace
}  // namespace protocol

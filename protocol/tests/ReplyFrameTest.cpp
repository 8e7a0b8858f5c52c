// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
#include "ControllerFrame.h"
#include "ReplyFrame.h"

#include <gtest/gtest.h>

#include <string_view>

namespace protocol {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes reply(std::string_view content) { return buildControllerFrame(Bytes(content.begin(), content.end())); }

TEST(ReplyFrame, LongHeaderOfANumericReply)
{
    const Bytes frame = reply("\x85" "1235" "00" "00A1" "2048");
    const ReplyFrame r(frame);
    EXPECT_EQ(r.header(), ReplyHeader::Long);
    EXPECT_EQ(r.status(), "00");
    EXPECT_EQ(r.dataBegin(), 7u);
    EXPECT_EQ(r.dataEnd(), frame.size() - 5);
    EXPECT_EQ(r.data(), "00A12048");
    EXPECT_EQ(r.hexAt(7, 4), 0xA1u);
    EXPECT_EQ(r.decimalAt(11, 4), 2048u);
    EXPECT_EQ(r.textAt(7, 8), "00A12048");
}

TEST(ReplyFrame, ShortHeaderOfALetterReply)
{
    const Bytes frame = reply("\xBF" "A" "00" "FF7F80");
    const ReplyFrame r(frame);
    EXPECT_EQ(r.header(), ReplyHeader::Short);
    EXPECT_EQ(r.status(), "00");
    EXPECT_EQ(r.dataBegin(), 4u);
    EXPECT_EQ(r.data(), "FF7F80");
    EXPECT_EQ(r.hexAt(4, 2), 0xFFu);
    EXPECT_EQ(r.hexAt(8, 2), 0x80u);
}

TEST(ReplyFrame, SecondByteFDecidesShortHeaderWhateverTheRequest)
{
    // A numeric self-test request answered with a letter-form reply.
    const Bytes frame = reply("\x85" "F" "00" "0001");
    const ReplyFrame r(frame);
    EXPECT_EQ(r.header(), ReplyHeader::Short);
    EXPECT_EQ(r.dataBegin(), 4u);
    EXPECT_EQ(r.hexAt(4, 4), 1u);
}

TEST(ReplyFrame, StatusOfABadReplyForTheErrorText)
{
    const Bytes numeric = reply("\x85" "1241" "07");
    const Bytes letter = reply("\x85" "@" "13");
    EXPECT_EQ(ReplyFrame(numeric).status(), "07");
    EXPECT_EQ(ReplyFrame(letter).status(), "13");
}

TEST(ReplyFrame, FieldsReachingIntoTheChecksumAreRefused)
{
    const Bytes frame = reply("\x85" "1252" "00" "1234");
    const ReplyFrame r(frame);
    EXPECT_EQ(r.hexAt(7, 4), 0x1234u);
    EXPECT_EQ(r.hexAt(11, 4), std::nullopt);  // the checksum characters, not data
    EXPECT_EQ(r.textAt(9, 4), std::nullopt);
    EXPECT_EQ(r.textAt(3, 2), std::nullopt);  // header, not data
    EXPECT_EQ(r.textAt(11, 0), "");           // empty field right at the end of the data
}

TEST(ReplyFrame, NonDigitsAreNotNumbers)
{
    const Bytes frame = reply("\x85" "1011" "00" "12G4 9x");
    const ReplyFrame r(frame);
    EXPECT_EQ(r.hexAt(7, 4), std::nullopt);
    EXPECT_EQ(r.decimalAt(7, 4), std::nullopt);
    EXPECT_EQ(r.hexAt(7, 2), 0x12u);
    EXPECT_EQ(r.hexAt(7, 9), std::nullopt);  // wider than 32 bits
}

TEST(ReplyFrame, BytesBehindTheTerminatorAreNotData)
{
    Bytes buffer = reply("\x85" "1235" "00" "0001");
    buffer.insert(buffer.end(), {'4', '5', '6', '7', '8', '9'});
    const ReplyFrame r(buffer);
    EXPECT_EQ(r.data(), "0001");
    EXPECT_EQ(r.hexAt(11, 4), std::nullopt);
}

TEST(ReplyFrame, TruncatedRepliesGiveNothing)
{
    // Each buffer is a separate allocation of exactly its size, so a sanitizer build
    // catches any read behind it.
    const std::vector<Bytes> truncated{
        {},
        {0x85},
        {0x85, '1', '2'},
        {0x85, '1', '2', '3', '5', '0'},
        {0x85, 'A', '0'},
        {0x85, '1', '2', '3', '5', '0', '0', 0x00},
        {0x85, 'A', '0', '0', '1', 0x00},
    };
    for (const Bytes& buffer : truncated) {
        const ReplyFrame r(buffer);
        EXPECT_TRUE(r.data().empty()) << buffer.size();
        EXPECT_EQ(r.dataEnd(), r.dataBegin());
        EXPECT_EQ(r.hexAt(r.dataBegin(), 2), std::nullopt);
        EXPECT_EQ(r.textAt(r.dataBegin(), 1), std::nullopt);
        EXPECT_EQ(r.decimalAt(4, 4), std::nullopt);
        if (buffer.size() < (r.header() == ReplyHeader::Long ? 7u : 4u)) {
            EXPECT_TRUE(r.status().empty()) << buffer.size();
        }
    }
}

}  // namespace
}  // namespace protocol

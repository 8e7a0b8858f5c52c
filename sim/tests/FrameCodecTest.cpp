/*
 * Checks the frame encoding. A CRC-16/XMODEM value is written as four upper-case hex characters,
 * and a frame is the payload bytes, that checksum text and a zero terminator. encodeFrame can also
 * take a value that alters the checksum, which is how a bad frame is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/FrameCodec.h"

namespace sim {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(FrameCodec, ChecksumOfKnownVectors) {
    const std::vector<std::uint8_t> identify{0x85, '1', '0', '1', '1'};
    EXPECT_EQ(checksumText(crc16Xmodem(identify)), "8EA9");
    EXPECT_EQ(checksumText(crc16Xmodem(bytesOf("abc"))), "9DD6");
    // "123456789" is the usual check string for CRC-16/XMODEM, with result 31C3; the empty input
    // gives the start value 0000.
    EXPECT_EQ(checksumText(crc16Xmodem(bytesOf("123456789"))), "31C3");
    EXPECT_EQ(checksumText(crc16Xmodem({})), "0000");
}

TEST(FrameCodec, FrameIsBytesChecksumAndTerminator) {
    const std::vector<std::uint8_t> identify{0x85, '1', '0', '1', '1'};
    EXPECT_EQ(encodeFrame(identify), (std::vector<std::uint8_t>{0x85, '1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}));
}

TEST(FrameCodec, CorruptedChecksumStaysUpperCaseHexAndDiffers) {
    const auto good = encodeFrame(bytesOf("abc"));
    // The second argument alters the checksum, so 9DD6 becomes 9DD7 with 0x0001; it is still four
    // upper-case hex characters before the terminator.
    const auto bad = encodeFrame(bytesOf("abc"), 0x0001);
    ASSERT_EQ(bad.size(), good.size());
    EXPECT_EQ(std::string(bad.begin() + 3, bad.end() - 1), "9DD7");
    EXPECT_EQ(bad.back(), 0x00);
}

}  // namespace
}  // namespace sim

// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
#include "ControllerFrame.h"
#include "Crc16Xmodem.h"

#include <gtest/gtest.h>

#include <string_view>

namespace protocol {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Crc16Xmodem, KnownValues)
{
    EXPECT_EQ(crc16Xmodem({}), 0x0000);
    EXPECT_EQ(crc16Xmodem(bytes("abc")), 0x9DD6);
    EXPECT_EQ(crc16Xmodem(bytes("123456789")), 0x31C3);  // the algorithm's published check value
}

TEST(ControllerFrame, IdentityRequestToDeviceFiveOnTheWire)
{
    const std::vector<std::uint8_t> frame = buildControllerFrame(bytes("\x85" "1011"));
    EXPECT_EQ(frame, (std::vector<std::uint8_t>{0x85, '1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}));
}

TEST(ControllerFrame, ChecksumIsUpperCaseHexMostSignificantFirst)
{
    EXPECT_EQ(buildControllerFrame(bytes("abc")), bytes(std::string_view("abc9DD6\0", 8)));
}

TEST(ControllerFrame, ShortChecksumKeepsLeadingZeros)
{
    // 0x81 'F' has the checksum 0x00AB.
    EXPECT_EQ(buildControllerFrame(bytes("\x81" "F")), bytes(std::string_view("\x81" "F00AB\0", 7)));
}

}  // namespace
}  // namespace protocol

// The auto-detection's readers on whole and cut-short replies: a text is what the data
// part holds of it, never the checksum characters or the bytes behind the frame.
#include "functions/AutodetectReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace functions {
namespace {

// Header, data, four checksum characters ("9C3E": readers do not check them), terminator,
// and what came behind it.
std::vector<std::uint8_t> reply(const std::string& header, const std::string& data, const std::string& behind = "") {
    std::string frame = header + data + "9C3E";
    frame.push_back('\0');
    frame += behind;
    return {frame.begin(), frame.end()};
}

const std::string kLong =
    "\x83"
    "101100";
const std::string kShort = "\x87!00";

TEST(AutodetectRepliesTest, TextsAreWhatTheDataPartHoldsOfThem) {
    struct Case {
        const char* name;
        std::string (*read)(std::span<const std::uint8_t>);
        std::vector<std::uint8_t> reply;
        std::string expected;
    };
    const Case cases[] = {
        {"identification", readIdentification, reply(kLong, "HALVEX V2.07 #03"), "HALVEX V2.07 #03"},
        {"identification followed by more data", readIdentification, reply(kLong, "IRLEND 1.0 #5   XYZ"),
         "IRLEND 1.0 #5   "},
        {"identification cut short stops before the checksum", readIdentification, reply(kLong, "HALVEX"), "HALVEX"},
        {"no data: nothing, not the checksum", readIdentification, reply(kLong, ""), ""},
        {"bytes behind the terminator are not the reply", readIdentification, reply(kLong, "", "HALVEX"), ""},
        {"kind code", readKindCode, reply(kLong, "050500"), "050500"},
        {"kind code cut short", readKindCode, reply(kLong, "0505"), "0505"},
        {"probe text behind the serial number", readProbeText, reply(kShort, "A1B2C3D4JOSTRA 12       "),
         "JOSTRA 12       "},
        {"probe with only the serial number", readProbeText, reply(kShort, "A1B2C3D4"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(c.reply), c.expected);
    }
}

}  // namespace
}  // namespace functions

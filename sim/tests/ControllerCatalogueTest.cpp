// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
// Every command of the catalogue, in the form of each controller kind: the reply header,
// the status and the data layout the tool reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerAsk.h"

namespace sim {
namespace {

using test::ask;
using test::controller;

struct Case {
    ControllerKind kind;
    std::string request;  // after the address byte
    std::string header;   // expected code or group letter in the reply
    std::string data;     // expected data when dataLength is 0
    std::size_t dataLength = 0;  // when not 0: only the length is fixed
};

const std::string kTrace = "0065"
                           "07D1050C"
                           "0BBB1A"
                           "07D10000"
                           "0BBF02070B"
                           "0BC10300050C"
                           "1B59"
                           "238D"
                           "07D21003"
                           "006600030001E240";
const std::string kSelfTestPassed = "0000" "0010" "0000" "0001E240" "00000000" "00" "00" "00";
const std::string kReferences = "01900C801F40";

std::string hexRun(std::size_t bytes, const char* pair) {
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        text += pair;
    }
    return text;
}

const std::vector<Case> kCases = {
    // Numeric form, Halvex controller with 2048 bytes of FRAM (Varnis-like: 27 offsets).
    {ControllerKind::Halvex, "1011", "1011", "HALVEX V2.07 #05"},
    {ControllerKind::Halvex, "1020", "1020", "070300"},
    {ControllerKind::Halvex, "10346381", "1034", ""},
    {ControllerKind::Halvex, "1230", "1230", kTrace},
    {ControllerKind::Halvex, "1231", "1231", ""},
    {ControllerKind::Halvex, "1232", "1232", "", 14 * 8},
    {ControllerKind::Halvex, "1233", "1233", ""},
    {ControllerKind::Halvex, "1234", "1234", "", 6 * 12},
    {ControllerKind::Halvex, "1235", "1235", "0001"},
    {ControllerKind::Halvex, "1241", "1241", kSelfTestPassed},
    {ControllerKind::Halvex, "1250", "1250", "", 27 * 2},
    {ControllerKind::Halvex, "1251" + hexRun(27, "FF"), "1251", ""},
    {ControllerKind::Halvex, "1252", "1252", kReferences},
    {ControllerKind::Halvex, "1253000A012CFFFF", "1253", ""},
    {ControllerKind::Halvex, "1260", "1260", ""},
    {ControllerKind::Halvex, "1261", "1261", ""},
    {ControllerKind::Halvex, "128000002048", "1280", "", 4096},
    {ControllerKind::Halvex, "128101360008" + hexRun(8, "A5"), "1281", ""},
    {ControllerKind::Halvex, "1282", "1282", "0001"},
    // Irlend controller with 512 bytes of FRAM (Tessiva-like: 11 offsets).
    {ControllerKind::Irlend, "1011", "1011", "IRLEND V3.14 #05"},
    {ControllerKind::Irlend, "1020", "1020", "050500"},
    {ControllerKind::Irlend, "1250", "1250", "", 11 * 2},
    {ControllerKind::Irlend, "1251" + hexRun(11, "7F"), "1251", ""},
    {ControllerKind::Irlend, "128000000512", "1280", "", 1024},
    {ControllerKind::Irlend, "12810000000120", "1281", ""},
    {ControllerKind::Irlend, "1282", "1282", "0000"},
    // Letter form, Jostra controller.
    {ControllerKind::Jostra, "!", "!", "SN004705JOSTRA V1.02 #05"},
    {ControllerKind::Jostra, "@00", "@", "0001"},
    {ControllerKind::Jostra, "@01", "@", kTrace},
    {ControllerKind::Jostra, "@02", "@", ""},
    {ControllerKind::Jostra, "@03", "@", "", 14 * 8},
    {ControllerKind::Jostra, "@04", "@", ""},
    {ControllerKind::Jostra, "@05", "@", "", 6 * 12},
    {ControllerKind::Jostra, "F00", "F", kSelfTestPassed},
    {ControllerKind::Jostra, "A01", "A", "", 9 * 2},
    {ControllerKind::Jostra, "A02", "A", kReferences},
    {ControllerKind::Jostra, "A03" + hexRun(9, "80"), "A", ""},
    {ControllerKind::Jostra, "A04000A012CFFFF", "A", ""},
    {ControllerKind::Jostra, "B0000000000", "B", ""},
    {ControllerKind::Jostra, "B0100000000", "B", ""},
    {ControllerKind::Jostra, "C00", "C", "0000"},
    {ControllerKind::Jostra, "C0100000512", "C", "", 1024},
    {ControllerKind::Jostra, "C020511000120", "C", ""},
};

TEST(ControllerCatalogue, AnswersEveryCommandOfItsForm) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(controllerKindName(c.kind)) + " " + c.request);
        ControllerDevice device(controller(5, c.kind, c.kind == ControllerKind::Halvex ? 2048 : 512));
        const auto reply = ask(device, c.request);
        ASSERT_TRUE(reply.has_value()) << "no answer";
        EXPECT_TRUE(reply->checksumRight);
        EXPECT_EQ(reply->address, 0x85);
        EXPECT_EQ(reply->header, c.header);
        EXPECT_EQ(reply->status, "00");
        if (c.dataLength != 0) {
            EXPECT_EQ(reply->data.size(), c.dataLength);
            EXPECT_EQ(reply->data.find_first_not_of("0123456789ABCDEF"), std::string::npos) << reply->data;
        } else {
            EXPECT_EQ(reply->data, c.data);
        }
    }
}

TEST(ControllerCatalogue, ProbeTextStartsAtFrameIndexTwelve) {
    ControllerDevice device(controller(63, ControllerKind::Jostra));
    const TransmissionPlan plan = device.hear(test::requestFrame(0xBF, "!"));
    const auto bytes = joinedBytes(plan);
    ASSERT_GE(bytes.size(), 12u + 16u + 5u);
    EXPECT_EQ(bytes[0], 0xBF);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 28), "JOSTRA V1.02 #63");
    EXPECT_EQ(bytes.size(), 28u + 5u);
}

TEST(ControllerCatalogue, OnlyBytesOfTheProtocolInReplies) {
    // No byte after the address byte may have the top bit set or be 0x00 before the end.
    for (const Case& c : kCases) {
        ControllerDevice device(controller(5, c.kind, 2048));
        const auto bytes = joinedBytes(device.hear(test::requestFrame(0x85, c.request)));
        ASSERT_FALSE(bytes.empty()) << c.request;
        for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
            ASSERT_TRUE(bytes[i] != 0 && bytes[i] < 0x80) << c.request << " at " << i;
        }
    }
}

TEST(ControllerCatalogue, RefusesWhatItCannotCarryOut) {
    struct Refusal {
        ControllerKind kind;
        std::string request;
        std::string status;
    };
    const Refusal refusals[] = {
        {ControllerKind::Irlend, "1999", "99"},                       // no such command
        {ControllerKind::Jostra, "A09", "99"},                        //
        {ControllerKind::Irlend, "1011X", "01"},                      // payload where none belongs
        {ControllerKind::Irlend, "1251" + hexRun(10, "00"), "01"},   // one offset short
        {ControllerKind::Halvex, "1251" + hexRun(27, "0g"), "01"},   // not hexadecimal
        {ControllerKind::Irlend, "1253000A012C", "01"},              // two values only
        {ControllerKind::Irlend, "10366381", "02"},                  // second reset step first
        {ControllerKind::Irlend, "128000001024", "03"},              // more than the FRAM holds
        {ControllerKind::Irlend, "128105100008" + hexRun(8, "00"), "03"},  // crosses the end
        {ControllerKind::Irlend, "128101360008" + hexRun(7, "00"), "01"},  // length disagrees
        {ControllerKind::Jostra, "B00", "01"},                        // padding missing
    };
    for (const Refusal& r : refusals) {
        ControllerDevice device(controller(5, r.kind));
        const auto reply = ask(device, r.request);
        ASSERT_TRUE(reply.has_value()) << r.request;
        EXPECT_EQ(reply->status, r.status) << r.request;
        EXPECT_EQ(reply->data, "") << r.request;
    }
}

TEST(ControllerCatalogue, IgnoresRequestsNotMeantForIt) {
    ControllerDevice numeric(controller(5, ControllerKind::Halvex));
    ControllerDevice letter(controller(5, ControllerKind::Jostra));
    // Another id.
    EXPECT_TRUE(numeric.hear(test::requestFrame(0x86, "1011")).empty());
    EXPECT_TRUE(letter.hear(test::requestFrame(0x84, "!")).empty());
    // The other request form: auto-detection must time out there.
    EXPECT_TRUE(numeric.hear(test::requestFrame(0x85, "!")).empty());
    EXPECT_TRUE(numeric.hear(test::requestFrame(0x85, "@00")).empty());
    EXPECT_TRUE(letter.hear(test::requestFrame(0x85, "1011")).empty());
    EXPECT_TRUE(letter.hear(test::requestFrame(0x85, "1235")).empty());
    // A wrong checksum.
    EXPECT_TRUE(numeric.hear(std::vector<std::uint8_t>{0x85, '1', '0', '1', '1', '8', 'E', 'A', '8', 0}).empty());
    // Still answering afterwards.
    EXPECT_TRUE(ask(numeric, "1011").has_value());
    EXPECT_TRUE(ask(letter, "!").has_value());
}

}  // namespace
}  // namespace sim

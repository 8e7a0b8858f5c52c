// Writes change what later reads report.

#include <gtest/gtest.h>

#include "ControllerAsk.h"
#include "sim/ControllerDescription.h"

namespace sim {
namespace {

using test::ask;
using test::controller;

// Each kind writes through its own write headers and reads back through the matching read headers.
// offsets is the number of two-digit offset fields sent, so Halvex sends 27 fields, which is 54
// characters.
TEST(ControllerState, WrittenOffsetsAndReferencesAreReadBack) {
    struct Form {
        ControllerKind kind;
        std::string readOffsets, writeOffsets, readReferences, writeReferences;
        std::size_t offsets;
    };
    const Form forms[] = {
        {ControllerKind::Halvex, "1250", "1251", "1252", "1253", 27},
        {ControllerKind::Irlend, "1250", "1251", "1252", "1253", 11},
        {ControllerKind::Jostra, "A01", "A03", "A02", "A04", 9},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(controllerKindName(f.kind));
        ControllerDevice device(controller(7, f.kind));
        std::string offsets;
        for (std::size_t k = 0; k < f.offsets; ++k) {
            // The first three fields are 80, FF and 7F. The checks below show 80 and FF kept as
            // -128 and -1, so the fields are signed bytes. After those, each field is "0" and the
            // low hex digit of k, so k = 3 gives "03" and k = 17 gives "01".
            offsets += k == 0 ? "80" : k == 1 ? "FF" : k == 2 ? "7F" : "0" + std::string(1, "0123456789ABCDEF"[k % 16]);
        }
        // These are ASSERTs because the reads below only mean something if both writes were
        // accepted with status 00.
        ASSERT_EQ(ask(device, f.writeOffsets + offsets)->status, "00");
        // These are three four-digit reference fields, 000A, 012C and FFFF. The last is kept as
        // 65535, so references are unsigned 16-bit values.
        ASSERT_EQ(ask(device, f.writeReferences + "000A012CFFFF")->status, "00");

        EXPECT_EQ(ask(device, f.readOffsets)->data, offsets);
        EXPECT_EQ(ask(device, f.readReferences)->data, "000A012CFFFF");
        EXPECT_EQ(device.state().offsets[0], -128);
        EXPECT_EQ(device.state().offsets[1], -1);
        EXPECT_EQ(device.state().references[2], 65535);
    }
}

// The write sends twenty '1' characters and then "X1". The first ten offset fields are valid, so a
// device that stored fields while parsing would change offsets 0 to 9 before it met the non-hex X.
// Status 01 and an unchanged read show that the whole write is checked before anything is stored.
TEST(ControllerState, RefusedWriteChangesNothing) {
    ControllerDevice device(controller(7, ControllerKind::Irlend));
    const std::string before = ask(device, "1250")->data;
    EXPECT_EQ(ask(device, "1251" + std::string(20, '1') + "X1")->status, "01");
    EXPECT_EQ(ask(device, "1250")->data, before);
}

TEST(ControllerState, FramBlockWriteIsReadBack) {
    for (ControllerKind kind : {ControllerKind::Halvex, ControllerKind::Jostra}) {
        SCOPED_TRACE(controllerKindName(kind));
        // Jostra uses the letter headers C02 and C01, and Halvex the numeric 1281 and 1280; the
        // block fields after the header are the same in both.
        const bool letter = kind == ControllerKind::Jostra;
        ControllerDevice device(controller(2, kind, 2048));
        // The fields are address 0136, count 0008, then eight data bytes. The address is taken as
        // decimal 136, as the substr below shows.
        ASSERT_EQ(ask(device, std::string(letter ? "C02" : "1281") + "013600080102030405060708")->status, "00");

        // Reading 2048 bytes from address 0000 returns the whole configured FRAM at two hex
        // characters per byte, which is 4096 characters.
        const auto whole = ask(device, std::string(letter ? "C01" : "1280") + "00002048");
        ASSERT_EQ(whole->data.size(), 4096u);
        EXPECT_EQ(whole->data.substr(2 * 136, 16), "0102030405060708");
        // The bytes around the block keep their content.
        EXPECT_EQ(device.state().fram[135], static_cast<std::uint8_t>((135 * 31 + 2) & 0xFF));
        // Byte 144 = 136 + 8 is the first byte past the block. Like byte 135, it keeps the pattern
        // (index * 31 + 2) & 0xFF; here 144 * 31 + 2 = 4466, whose low byte is 0x72.
        EXPECT_EQ(device.state().fram[144], static_cast<std::uint8_t>((144 * 31 + 2) & 0xFF));
        // Reading only the block's own range gives back exactly the bytes written.
        EXPECT_EQ(ask(device, std::string(letter ? "C01" : "1280") + "01360008")->data, "0102030405060708");
    }
}

TEST(ControllerState, MarkerWriteAndCommit) {
    ControllerDevice numeric(controller(1, ControllerKind::Irlend));
    // This writes one byte, 0x20, at FRAM address 0000; the 1260 request that follows is what
    // markerCommits counts.
    ASSERT_EQ(ask(numeric, "12810000000120")->status, "00");
    ASSERT_EQ(ask(numeric, "1260")->status, "00");
    EXPECT_EQ(numeric.state().fram[0], 0x20);
    EXPECT_EQ(numeric.state().markerCommits, 1u);

    ControllerDevice letter(controller(1, ControllerKind::Jostra));
    // In the letter form, address 0511 lands at fram[511].
    ASSERT_EQ(ask(letter, "C020511000120")->status, "00");
    // The letter form commits with B and a field of zeros instead of 1260.
    ASSERT_EQ(ask(letter, "B0000000000")->status, "00");
    EXPECT_EQ(letter.state().fram[511], 0x20);
    EXPECT_EQ(letter.state().markerCommits, 1u);
}

TEST(ControllerState, PasswordResetNeedsBothStepsWithTheSameValue) {
    ControllerDevice device(controller(4, ControllerKind::Halvex));
    // The first step, 1034 with value 6381, is accepted but resets nothing by itself.
    EXPECT_EQ(ask(device, "10346381")->status, "00");
    // A second step with a different value is refused with 02. The pending first step survives
    // this: the matching 1036 below succeeds without sending 1034 again.
    EXPECT_EQ(ask(device, "10361234")->status, "02");
    EXPECT_EQ(device.state().passwordResets, 0u);
    EXPECT_EQ(ask(device, "10366381")->status, "00");
    EXPECT_EQ(device.state().passwordResets, 1u);
    // The tool's Retry after a lost reply repeats the second step.
    EXPECT_EQ(ask(device, "10366381")->status, "00");
    // A first step whose value has only three digits is refused with 01.
    EXPECT_EQ(ask(device, "1034638")->status, "01");
}

TEST(ControllerState, MarkerCommitAndPasswordResetAreRecordedInTheTraceBuffer) {
    ControllerDevice device(controller(4, ControllerKind::Halvex));
    // 1231 empties the trace first, so the reply below holds only the entries made by these
    // requests and the trailer.
    ASSERT_EQ(ask(device, "1231")->status, "00");
    ASSERT_EQ(ask(device, "1260")->status, "00");
    ASSERT_EQ(ask(device, "10346381")->status, "00");
    ASSERT_EQ(ask(device, "10366381")->status, "00");
    // 9126 and 9134 before the trailer.
    EXPECT_EQ(ask(device, "1230")->data, "23A623AE006600030001E240");
}

TEST(ControllerState, FramSizeCodeAsConfigured) {
    struct Case {
        std::string option;
        std::string code;
        std::size_t size;
    };
    // The fram= option takes a size (512 or 2048) or a four-digit size code. 1282 reports the code
    // as given, and code 0002 still gives a 2048-byte FRAM.
    for (const Case& c :
         {Case{"fram=512", "0000", 512}, Case{"fram=2048", "0001", 2048}, Case{"fram=0000", "0000", 512},
          Case{"fram=0001", "0001", 2048}, Case{"fram=0002", "0002", 2048}}) {
        SCOPED_TRACE(c.option);
        // The config is built from description text, so the parsing of the fram option is tested
        // along with the device.
        const auto config = parseControllerDescription("controller:4:irlend:" + c.option);
        ASSERT_TRUE(config) << config.error();
        ControllerDevice device(*config);
        EXPECT_EQ(ask(device, "1282")->data, c.code);
        EXPECT_EQ(device.state().fram.size(), c.size);
    }
}

TEST(ControllerState, ClearCommandsEmptyTraceAndCounters) {
    ControllerDevice device(controller(4, ControllerKind::Irlend));
    ASSERT_EQ(ask(device, "1231")->status, "00");
    // After 1231 clears the trace, 1230 still returns the fixed trailer.
    EXPECT_EQ(ask(device, "1230")->data, "006600030001E240");  // the trailer alone
    // 1233 clears the counters and 1232 reads them back as 14 entries of 8 hex characters. After
    // clearing, the last four characters of each entry are 0000, while the first four keep their
    // value; for the first entry that is 0065.
    ASSERT_EQ(ask(device, "1233")->status, "00");
    const std::string counters = ask(device, "1232")->data;
    ASSERT_EQ(counters.size(), 14u * 8);
    for (std::size_t i = 0; i < counters.size(); i += 8) {
        EXPECT_EQ(counters.substr(i + 4, 4), "0000");
    }
    EXPECT_EQ(counters.substr(0, 4), "0065");
}

TEST(ControllerState, ConfiguredValuesShowInReplies) {
    ControllerConfig config = controller(9, ControllerKind::Halvex);
    // Gate 0 and self-test result 3 replace the defaults. The identification is 16 characters
    // padded with spaces, and 1011 returns it unchanged.
    config.gateValue = 0;
    config.selfTestResult = 3;
    config.identification = "TEST UNIT 9     ";
    ControllerDevice device(config);
    EXPECT_EQ(ask(device, "1235")->data, "0000");
    EXPECT_EQ(ask(device, "1011")->data, "TEST UNIT 9     ");
    const std::string selfTest = ask(device, "1241")->data;
    // The self-test reply is 34 characters; only the result at 0, FF80 at 28 and 4B at 32 are
    // checked.
    ASSERT_EQ(selfTest.size(), 34u);
    EXPECT_EQ(selfTest.substr(0, 4), "0003");
    EXPECT_EQ(selfTest.substr(28, 4), "FF80");
    EXPECT_EQ(selfTest.substr(32, 2), "4B");
}

TEST(ControllerState, BootLoaderStartIsAcknowledgedOnceThenTheFirmwareIsGoneUntilItRunsAgain) {
    ControllerDevice device(controller(0, ControllerKind::Irlend));
    // The first 1261 is answered and counted in bootLoaderRequests.
    ASSERT_EQ(ask(device, "1261")->status, "00");
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(ask(device, "1261")) << "the rest of the nine reach the boot loader";
    }
    EXPECT_EQ(device.state().bootLoaderRequests, 1u);
    // Any other request ends the boot-loader state: 1011 is answered, and a later 1261 is
    // acknowledged and counted again.
    ASSERT_TRUE(ask(device, "1011"));  // the loaded firmware runs
    ASSERT_EQ(ask(device, "1261")->status, "00");
    EXPECT_EQ(device.state().bootLoaderRequests, 2u);
}

}  // namespace
}  // namespace sim

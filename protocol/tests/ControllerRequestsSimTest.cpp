// Every request the tool builds, put to a simulated controller of the kind its model
// family stands for: the reply passes the line's frame check and carries its data where
// the function windows read it (from index 7 after the long header, 4 after the short
// one), in the widths and number bases they expect. Writes show in later reads.

#include "CheckV24Data.h"
#include "ControllerFrame.h"
#include "ControllerRequests.h"
#include "ReplyFrame.h"

#include "sim/ControllerDevice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace protocol {
namespace {

// One model family under test. The family constant chooses the request form through
// requestFormFor, kind chooses the simulated controller, and offsetCount is how many offsets its
// offset replies carry, at two hex characters each.
struct Family {
    const char* name;
    int modelFamily;
    sim::ControllerKind kind;
    std::size_t offsetCount;
};

// Each row pairs a family with one simulated kind, and every parameterised test below runs once
// per row.
const Family kFamilies[] = {
    {"Tessiva", kModelTessiva, sim::ControllerKind::Irlend, kTessivaOffsetCount},
    {"Varnis", kModelVarnis, sim::ControllerKind::Halvex, kVarnisOffsetCount},
    {"Pellora", kModelPellora, sim::ControllerKind::Jostra, kPelloraOffsetCount},
};

// Holds one simulated device and its family's request form, so a test sends a request and gets
// back the frame the line would hand over.
class Controller {
public:
    Controller(const Family& family, unsigned id, std::size_t framSize)
        : m_device(config(family, id, framSize)), m_form(requestFormFor(family.modelFamily)) {}

    std::uint8_t address() const { return m_device.config().addressByte(); }
    RequestForm form() const { return m_form; }
    const sim::ControllerState& state() const { return m_device.state(); }

    // The frame as the line hands it over with WM_LINE_FRAME; empty when the line would
    // report an error or nothing came.
    std::vector<std::uint8_t> ask(const Request& request) {
        // Frames the request with checksum and terminator and lets the device answer; the bytes it
        // sends back, joined into one buffer, go through the line's frame check.
        std::vector<std::uint8_t> buffer = sim::joinedBytes(m_device.hear(buildControllerFrame(request)));
        const FrameCheck check = CheckV24Data(buffer);
        // A failed check fails the test here and yields an empty frame, so a ReplyFrame over it
        // has no data and every field read comes back empty instead of reading past the buffer.
        EXPECT_TRUE(check.found) << "line error " << static_cast<int>(check.error);
        return check.found ? buffer : std::vector<std::uint8_t>{};
    }

private:
    // Only id, kind and FRAM size are set; the address byte the requests use is read back from the
    // device's config.
    static sim::ControllerConfig config(const Family& family, unsigned id, std::size_t framSize) {
        sim::ControllerConfig c;
        c.id = id;
        c.kind = family.kind;
        c.framSize = framSize;
        return c;
    }

    sim::ControllerDevice m_device;
    RequestForm m_form;
};

class EveryFamily : public ::testing::TestWithParam<Family> {};

std::string familyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

TEST_P(EveryFamily, EventDisplayRepliesHaveTheRecordLayoutsItWalks) {
    // Device id 5 with 512 bytes of FRAM.
    Controller controller(GetParam(), 5, 512);
    const auto address = controller.address();
    const auto form = controller.form();

    const auto gateFrame = controller.ask(gateValueRequest(address, form));
    const ReplyFrame gate(gateFrame);
    EXPECT_EQ(gate.hexAt(gate.dataBegin(), 4), 1u);

    const auto operationFrame = controller.ask(operationCountersRequest(address, form));
    const ReplyFrame operation(operationFrame);
    ASSERT_FALSE(operation.data().empty());
    EXPECT_EQ(operation.data().size() % 12, 0u);
    // Operation counter records are 12 characters each; the first record's count is eight hex
    // digits at characters 4 to 11.
    EXPECT_EQ(operation.hexAt(operation.dataBegin() + 4, 8), 123456u);

    const auto eventFrame = controller.ask(eventCountersRequest(address, form));
    const ReplyFrame events(eventFrame);
    ASSERT_FALSE(events.data().empty());
    EXPECT_EQ(events.data().size() % 8, 0u);
    // Every group of the display, and one counter outside them that the display leaves out.
    std::set<std::uint32_t> groups;
    // Each event record is 8 characters: a four-hex-digit code, then a four-hex-digit counter.
    for (std::size_t at = events.dataBegin(); at < events.dataEnd(); at += 8) {
        // The code's hex value divided by 100 gives the display group, so code "0064" reads as 100
        // and falls in group 1.
        groups.insert(*events.hexAt(at, 4) / 100);
        EXPECT_TRUE(events.hexAt(at + 4, 4).has_value()) << at;
    }
    EXPECT_EQ(groups, (std::set<std::uint32_t>{1, 2, 3, 4, 5, 6, 7}));

    // Trace buffer: entries sized by the payload-length table end exactly at the trailer.
    const auto traceFrame = controller.ask(traceBufferRequest(address, form));
    const ReplyFrame trace(traceFrame);
    ASSERT_GE(trace.data().size(), 16u);
    // The trailer is the last 21 bytes before the end: 16 data characters, four checksum
    // characters and the terminator, so it starts 16 characters before the data part ends.
    const std::size_t trailer = traceFrame.size() - 21;
    std::size_t at = trace.dataBegin();
    unsigned entries = 0;
    while (at < trailer) {
        const auto code = trace.hexAt(at, 4);
        ASSERT_TRUE(code.has_value()) << at;
        // Payload bytes per event code, with two hex characters per byte; codes not listed carry
        // none.
        const unsigned payload = *code == 2001 || *code == 2002 || *code == 3006   ? 2
                                 : *code == 3001 || *code == 3003 || *code == 3004 ? 1
                                 : *code == 3007                                   ? 3
                                 : *code == 3009                                   ? 4
                                                                                   : 0;
        // A four-byte payload entry takes 4 + 8 = 12 characters.
        at += 4 + 2 * payload;
        ++entries;
    }
    // Landing exactly on the trailer shows that no entry was mis-sized.
    EXPECT_EQ(at, trailer);
    EXPECT_EQ(entries, 9u);
    // The trailer holds four hex digits at its start and an eight-digit value eight characters in.
    EXPECT_EQ(trace.hexAt(trailer, 4), 102u);
    EXPECT_EQ(trace.hexAt(trailer + 8, 8), 123456u);

    // The two confirmed actions change what the next reads report.
    EXPECT_FALSE(controller.ask(command1231Request(address, form)).empty());
    const auto clearedFrame = controller.ask(traceBufferRequest(address, form));
    // After command 1231, the trace buffer reply holds only its 16-character trailer.
    EXPECT_EQ(ReplyFrame(clearedFrame).data().size(), 16u);
    EXPECT_FALSE(controller.ask(command1233Request(address, form)).empty());
    const auto zeroedFrame = controller.ask(eventCountersRequest(address, form));
    const ReplyFrame zeroed(zeroedFrame);
    // After command 1233, the first record's counter at characters 4 to 7 reads 0.
    EXPECT_EQ(zeroed.hexAt(zeroed.dataBegin() + 4, 4), 0u);
}

TEST_P(EveryFamily, SelfTestFieldsSitAtTheirCharacterPositions) {
    Controller controller(GetParam(), 5, 512);
    const auto frame = controller.ask(selfTestRequest(controller.address(), controller.form()));
    const ReplyFrame reply(frame);
    // Self-test data is 34 characters: a four-digit decimal at 0, four-hex-digit fields at 4 and
    // 8, an eight-digit hex value at 12 and two characters at 32.
    const std::size_t d = reply.dataBegin();
    ASSERT_EQ(reply.data().size(), 34u);
    EXPECT_EQ(reply.decimalAt(d, 4), 0u);
    EXPECT_EQ(reply.hexAt(d + 4, 4), 16u);
    EXPECT_EQ(reply.hexAt(d + 8, 4), 0u);
    EXPECT_EQ(reply.hexAt(d + 12, 8), 123456u);
    EXPECT_EQ(reply.textAt(d + 32, 2), "00");
}

TEST_P(EveryFamily, ReferencePositionsAreReadWhereWrittenAndReadBack) {
    const Family& family = GetParam();
    Controller controller(family, 5, 512);
    const auto address = controller.address();
    const auto form = controller.form();

    const auto offsetsFrame = controller.ask(readOffsetsRequest(address, form));
    const ReplyFrame offsets(offsetsFrame);
    // Two hex characters per offset, so the data length is twice the family's count.
    EXPECT_EQ(offsets.data().size(), 2 * family.offsetCount);

    std::vector<std::int8_t> written(family.offsetCount);
    // Even indexes get negative values and odd ones positive: k=0 gives -1, k=1 gives 1, k=2 gives
    // -3. This exercises bytes such as 0xFF.
    for (std::size_t k = 0; k < written.size(); ++k)
        written[k] = static_cast<std::int8_t>(k % 2 == 0 ? -static_cast<int>(k) - 1 : static_cast<int>(k));
    EXPECT_FALSE(controller.ask(writeOffsetsRequest(address, form, written)).empty());
    EXPECT_FALSE(controller.ask(writeReferenceValuesRequest(address, form, {10, 300, 65535})).empty());

    const auto readBackFrame = controller.ask(readOffsetsRequest(address, form));
    const ReplyFrame readBack(readBackFrame);
    // Each offset reads back as a two-hex-digit byte equal to the written value's two's
    // complement, so -1 reads 255.
    for (std::size_t k = 0; k < written.size(); ++k)
        EXPECT_EQ(readBack.hexAt(readBack.dataBegin() + 2 * k, 2), static_cast<std::uint8_t>(written[k])) << k;

    const auto referencesFrame = controller.ask(readReferenceValuesRequest(address, form));
    const ReplyFrame references(referencesFrame);
    // The three reference values come back as four-hex-digit fields in the order written; 65535
    // fills all four digits.
    EXPECT_EQ(references.hexAt(references.dataBegin(), 4), 10u);
    EXPECT_EQ(references.hexAt(references.dataBegin() + 4, 4), 300u);
    EXPECT_EQ(references.hexAt(references.dataBegin() + 8, 4), 65535u);
}

TEST_P(EveryFamily, FramIsSizedReadWrittenAndMarked) {
    // Each FRAM size gets a fresh device.
    for (const std::size_t size : {512u, 2048u}) {
        SCOPED_TRACE(size);
        Controller controller(GetParam(), 5, size);
        const auto address = controller.address();
        const auto form = controller.form();

        const auto sizeFrame = controller.ask(framSizeRequest(address, form));
        const ReplyFrame sizeReply(sizeFrame);
        const auto code = sizeReply.decimalAt(sizeReply.dataBegin(), 4);
        ASSERT_TRUE(code.has_value());
        // Size code 0 maps to 512 bytes and any other code to 2048.
        EXPECT_EQ(*code == 0 ? 512u : 2048u, size);

        const std::array<std::uint8_t, kFramBlockSize> block{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_FALSE(controller.ask(framWriteBlockRequest(address, form, 136, block)).empty());

        // The whole FRAM is read, from address 0 for size bytes.
        const auto readFrame = controller.ask(framReadRequest(address, form, static_cast<unsigned>(size)));
        const ReplyFrame read(readFrame);
        ASSERT_EQ(read.data().size(), 2 * size);
        // FRAM byte n sits at data characters 2n and 2n+1, so the block written at 136 starts at
        // character 272.
        EXPECT_EQ(read.textAt(read.dataBegin() + 2 * 136, 16), "0102030405060708");

        EXPECT_FALSE(controller.ask(framMarkerWriteRequest(address, form)).empty());
        EXPECT_FALSE(controller.ask(command1260Request(address, form)).empty());
        // The marker byte 0x20 is written at address 511 in the letter form and at 0 in the
        // numeric form, the addresses its request carries. It counts as one commit after command
        // 1260.
        EXPECT_EQ(controller.state().fram[form == RequestForm::Letter ? 511 : 0], 0x20);
        EXPECT_EQ(controller.state().markerCommits, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryFamily, ::testing::ValuesIn(kFamilies), familyName);

// Detection requests take no form. The identity and kind texts sit at index 7 after the long
// header; the probe's text sits at 12, eight characters into its short-header data.
TEST(ControllerRequestsSim, AutoDetectionReadsTextAndKindAtTheirIndexes) {
    Controller irlend(kFamilies[0], 3, 512);
    const auto identity = irlend.ask(identityRequest(irlend.address()));
    EXPECT_EQ(ReplyFrame(identity).textAt(7, 16), "IRLEND V3.14 #03");
    const auto kind = irlend.ask(controllerKindRequest(irlend.address()));
    EXPECT_EQ(ReplyFrame(kind).textAt(7, 6), "050500");

    Controller halvex(kFamilies[1], 3, 512);
    const auto halvexKind = halvex.ask(controllerKindRequest(halvex.address()));
    // Only the first kind is expected to answer "050500" here.
    EXPECT_NE(ReplyFrame(halvexKind).textAt(7, 6), "050500");

    Controller jostra(kFamilies[2], 12, 512);
    const auto probe = jostra.ask(probeRequest(jostra.address()));
    EXPECT_EQ(ReplyFrame(probe).header(), ReplyHeader::Short);
    EXPECT_EQ(ReplyFrame(probe).textAt(12, 16), "JOSTRA V1.02 #12");
}

TEST(ControllerRequestsSim, PasswordResetIsAcceptedInItsTwoSteps) {
    Controller controller(kFamilies[1], 5, 512);
    // Both steps carry the same four-digit value; "6381" is valid, so both optionals hold a
    // request.
    const auto first = *passwordResetRequest(controller.address(), PasswordResetStep::First, "6381");
    const auto second = *passwordResetRequest(controller.address(), PasswordResetStep::Second, "6381");
    EXPECT_FALSE(controller.ask(first).empty());
    EXPECT_FALSE(controller.ask(second).empty());
    // Two accepted steps make one reset in the device state.
    EXPECT_EQ(controller.state().passwordResets, 1u);
}

TEST(ControllerRequestsSim, BootLoaderStartIsAcknowledgedInBothForms) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // Device id 0 in each family's own form.
        Controller controller(family, 0, 512);
        EXPECT_FALSE(controller.ask(bootLoaderStartRequest(controller.address(), controller.form())).empty());
        EXPECT_EQ(controller.state().bootLoaderRequests, 1u);
    }
}

}  // namespace
}  // namespace protocol

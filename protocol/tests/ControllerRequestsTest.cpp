// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
#include "ControllerFrame.h"
#include "ControllerRequests.h"

#include <gtest/gtest.h>

#include <string>

namespace protocol {
namespace {

// Short names for the two forms keep each catalogue row compact.
constexpr auto N = RequestForm::Numeric;
constexpr auto L = RequestForm::Letter;

// Compares requests as strings so a mismatch prints as readable text.
std::string text(const Request& request) { return {request.begin(), request.end()}; }

// 27 offsets, one of the counts the numeric write accepts. The extremes 127, -128 and -1 check
// two's-complement hex: 7F, 80, FF.
const std::array<std::int8_t, 27> kVarnisOffsets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 127, -128, -1};
// 11 offsets, the other count the numeric form accepts.
const std::array<std::int8_t, 11> kTessivaOffsets{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 16};
// 9 offsets, the count the letter form accepts, again with the extremes.
const std::array<std::int8_t, 9> kPelloraOffsets{0, 1, -1, 127, -128, 10, 11, 12, -2};
// Bytes from 0x00 to 0xFF check that each is written as two upper-case hex digits with its leading
// zero.
const std::array<std::uint8_t, 8> kBlock{0x00, 0x01, 0xAB, 0xFF, 0x10, 0x20, 0x7F, 0x80};

struct Row {
    const char* name;
    Request request;
    std::string expected;  // address byte first
    // Length includes the address byte, so Identity is 1 + 4 = 5.
    std::size_t length;    // characters handed to the line, from the catalogue
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Catalogue : public testing::TestWithParam<Row> {};

TEST_P(Catalogue, BuildsTheExactRequest)
{
    const Row& row = GetParam();
    EXPECT_EQ(text(row.request), row.expected);
    EXPECT_EQ(row.request.size(), row.length);
    // Only the address byte may carry the start bit, and no byte may end the frame.
    for (std::size_t i = 1; i < row.request.size(); ++i) {
        EXPECT_LT(row.request[i], 0x80) << i;
        EXPECT_NE(row.request[i], 0x00) << i;
    }
}

// Adjacent literals keep "\x85" from swallowing the digits behind it.
INSTANTIATE_TEST_SUITE_P(
    Table, Catalogue,
    testing::Values(
        Row{"Identity", identityRequest(0x85), "\x85" "1011", 5},
        Row{"ControllerKind", controllerKindRequest(0x83), "\x83" "1020", 5},
        Row{"Probe", probeRequest(0x80), "\x80" "!", 2},
        Row{"PasswordResetFirst", *passwordResetRequest(0x81, PasswordResetStep::First, "6381"),
            "\x81" "10346381", 9},
        Row{"PasswordResetSecond", *passwordResetRequest(0x81, PasswordResetStep::Second, "0042"),
            "\x81" "10360042", 9},
        Row{"TraceBufferNumeric", traceBufferRequest(0x85, N), "\x85" "1230", 5},
        Row{"TraceBufferLetter", traceBufferRequest(0xBF, L), "\xBF" "@01", 4},
        Row{"Command1231Numeric", command1231Request(0x85, N), "\x85" "1231", 5},
        Row{"Command1231Letter", command1231Request(0xBF, L), "\xBF" "@02", 4},
        Row{"EventCountersNumeric", eventCountersRequest(0x85, N), "\x85" "1232", 5},
        Row{"EventCountersLetter", eventCountersRequest(0xBF, L), "\xBF" "@03", 4},
        Row{"Command1233Numeric", command1233Request(0x85, N), "\x85" "1233", 5},
        Row{"Command1233Letter", command1233Request(0xBF, L), "\xBF" "@04", 4},
        Row{"OperationCountersNumeric", operationCountersRequest(0x85, N), "\x85" "1234", 5},
        Row{"OperationCountersLetter", operationCountersRequest(0xBF, L), "\xBF" "@05", 4},
        Row{"GateValueNumeric", gateValueRequest(0x85, N), "\x85" "1235", 5},
        Row{"GateValueLetter", gateValueRequest(0xBF, L), "\xBF" "@00", 4},
        Row{"SelfTestNumeric", selfTestRequest(0x8F, N), "\x8F" "1241", 5},
        Row{"SelfTestLetter", selfTestRequest(0x8F, L), "\x8F" "F00", 4},
        Row{"ReadOffsetsNumeric", readOffsetsRequest(0x85, N), "\x85" "1250", 5},
        Row{"ReadOffsetsLetter", readOffsetsRequest(0x85, L), "\x85" "A01", 4},
        Row{"WriteOffsetsVarnis", writeOffsetsRequest(0x85, N, kVarnisOffsets),
            "\x85" "1251" "000102030405060708090A0B0C0D0E0F10111213141516177F80FF", 59},
        Row{"WriteOffsetsTessiva", writeOffsetsRequest(0x85, N, kTessivaOffsets),
            "\x85" "1251" "FF000102030405060708" "10", 27},
        Row{"WriteOffsetsLetter", writeOffsetsRequest(0x85, L, kPelloraOffsets),
            "\x85" "A03" "0001FF7F800A0B0CFE", 22},
        Row{"ReadReferenceValuesNumeric", readReferenceValuesRequest(0x85, N), "\x85" "1252", 5},
        Row{"ReadReferenceValuesLetter", readReferenceValuesRequest(0x85, L), "\x85" "A02", 4},
        Row{"WriteReferenceValuesNumeric", writeReferenceValuesRequest(0x85, N, {0x1234, 0, 0xFFFF}),
            "\x85" "1253" "12340000FFFF", 17},
        Row{"WriteReferenceValuesLetter", writeReferenceValuesRequest(0x85, L, {1, 0xABCD, 0x00FF}),
            "\x85" "A04" "0001ABCD00FF", 16},
        Row{"Command1260Numeric", command1260Request(0x85, N), "\x85" "1260", 5},
        Row{"Command1260Letter", command1260Request(0x85, L), "\x85" "B00" "00000000", 12},
        Row{"BootLoaderStartNumeric", bootLoaderStartRequest(0x85, N), "\x85" "1261", 5},
        Row{"BootLoaderStartLetter", bootLoaderStartRequest(0x85, L), "\x85" "B01" "00000000", 12},
        Row{"FramReadNumeric", framReadRequest(0x85, N, 2048), "\x85" "1280" "0000" "2048", 13},
        Row{"FramReadLetter", framReadRequest(0x85, L, 512), "\x85" "C01" "0000" "0512", 12},
        Row{"FramWriteBlockNumeric", framWriteBlockRequest(0x85, N, 8, kBlock),
            "\x85" "1281" "0008" "0008" "0001ABFF10207F80", 29},
        Row{"FramWriteBlockLetter", framWriteBlockRequest(0x85, L, 2040, kBlock),
            "\x85" "C02" "2040" "0008" "0001ABFF10207F80", 28},
        Row{"FramMarkerWriteNumeric", framMarkerWriteRequest(0x85, N), "\x85" "1281" "0000" "0001" "20", 15},
        Row{"FramMarkerWriteLetter", framMarkerWriteRequest(0x85, L), "\x85" "C02" "0511" "0001" "20", 14},
        Row{"FramSizeNumeric", framSizeRequest(0x85, N), "\x85" "1282", 5},
        Row{"FramSizeLetter", framSizeRequest(0x85, L), "\x85" "C00", 4}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Of the cases shown, only Pellora gets the letter form; family number 7 gets numeric.
TEST(ControllerRequests, ModelFamilyChoosesTheForm)
{
    EXPECT_EQ(requestFormFor(kModelTessiva), RequestForm::Numeric);
    EXPECT_EQ(requestFormFor(kModelPellora), RequestForm::Letter);
    EXPECT_EQ(requestFormFor(kModelVarnis), RequestForm::Numeric);
    EXPECT_EQ(requestFormFor(7), RequestForm::Numeric);
}

// The checksum characters 8EA9 follow the request, then the 0x00 terminator.
TEST(ControllerRequests, IdentityToDeviceFiveOnTheWire)
{
    EXPECT_EQ(buildControllerFrame(identityRequest(0x85)),
              (Request{0x85, '1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}));
}

TEST(ControllerRequests, ResetValueMustBeFourDigits)
{
    // Rejected: empty, too short, too long, a non-digit, a leading space and a minus sign. Each
    // also makes passwordResetRequest return nullopt.
    for (const char* bad : {"", "638", "63810", "63a1", " 638", "-638"}) {
        EXPECT_FALSE(isValidResetValue(bad)) << bad;
        EXPECT_EQ(passwordResetRequest(0x85, PasswordResetStep::First, bad), std::nullopt) << bad;
    }
    // Leading zeros are allowed.
    EXPECT_TRUE(isValidResetValue("0000"));
}

using ControllerRequestsDeathTest = testing::Test;

// Each call must abort with a message containing the quoted text; the death test runs it in a
// child process.
TEST_F(ControllerRequestsDeathTest, ValuesThatDoNotFitTheirFieldStopTheProgram)
{
    // 10000 needs five digits, but the FRAM address and length fields take four.
    EXPECT_DEATH(framReadRequest(0x85, N, 10000), "four decimal digits");
    EXPECT_DEATH(framWriteBlockRequest(0x85, L, 10000, kBlock), "four decimal digits");
    // 0x05 and 0x00 lack the top bit that an address byte must carry.
    EXPECT_DEATH(identityRequest(0x05), "top bit");
    EXPECT_DEATH(probeRequest(0x00), "top bit");
    // The letter form takes 9 offsets and the numeric form 27 or 11; here each form gets the
    // other's count.
    EXPECT_DEATH(writeOffsetsRequest(0x85, L, kTessivaOffsets), "9 offsets");
    EXPECT_DEATH(writeOffsetsRequest(0x85, N, kPelloraOffsets), "27 or 11");
}

}  // namespace
}  // namespace protocol

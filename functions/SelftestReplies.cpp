#include "SelftestReplies.h"

#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

// Characters of the reply's data part: result code, two 16-bit numbers, two 32-bit
// numbers, two signed bytes, the fault code.
constexpr std::size_t kResultAt = 0;
constexpr std::size_t kValue1At = 4;
constexpr std::size_t kValue2At = 8;
constexpr std::size_t kCount1At = 12;
constexpr std::size_t kCount2At = 20;
constexpr std::size_t kDeviation1At = 28;
constexpr std::size_t kDeviation2At = 30;
constexpr std::size_t kModuleAt = 32;

std::optional<std::uint16_t> value16(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto value = frame.hexAt(index, 4);
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

// A signed byte in two's complement.
std::optional<std::int8_t> signedByte(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto value = frame.hexAt(index, 2);
    if (!value) return std::nullopt;
    return static_cast<std::int8_t>(*value);
}

}  // namespace

SelfTestResult readSelfTest(std::span<const std::uint8_t> reply, int modelFamily) {
    const protocol::ReplyFrame frame(reply);
    const std::size_t data = protocol::replyDataIndexFor(modelFamily);
    SelfTestResult test;
    test.result = frame.decimalAt(data + kResultAt, 4);
    test.value1 = value16(frame, data + kValue1At);
    test.value2 = value16(frame, data + kValue2At);
    test.count1 = frame.hexAt(data + kCount1At, 8);
    // A passed test has no failing count and no deviations.
    if (!test.passed()) {
        test.count2 = frame.hexAt(data + kCount2At, 8);
        test.deviation1 = signedByte(frame, data + kDeviation1At);
        test.deviation2 = signedByte(frame, data + kDeviation2At);
    }
    if (const auto code = frame.textAt(data + kModuleAt, 2)) test.faultCode = std::string(*code);
    return test;
}

}  // namespace functions

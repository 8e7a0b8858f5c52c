#include "SelftestReplies.h"

#include <string_view>

#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

// Characters of the reply's data part: result code, two 16-bit numbers, two 32-bit
// numbers, two signed bytes, the module code.
constexpr std::size_t kResultAt = 0;
constexpr std::size_t kValue1At = 4;
constexpr std::size_t kValue2At = 8;
constexpr std::size_t kCount1At = 12;
constexpr std::size_t kCount2At = 20;
constexpr std::size_t kDeviation1At = 28;
constexpr std::size_t kDeviation2At = 30;
constexpr std::size_t kModuleAt = 32;

constexpr const char* kNoCount = "--------";
constexpr const char* kNoByte = "--";

// A hexadecimal number in decimal; empty when the reply does not hold it.
std::string unsignedField(const protocol::ReplyFrame& frame, std::size_t index, std::size_t digits) {
    const auto value = frame.hexAt(index, digits);
    return value ? platform::formatText("%lu", static_cast<unsigned long>(*value)) : std::string();
}

// A 32-bit count: dashes when all its digits are '0'.
std::string countField(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto text = frame.textAt(index, 8);
    if (text && text->find_first_not_of('0') == std::string_view::npos) return kNoCount;
    return unsignedField(frame, index, 8);
}

// A signed byte in two's complement.
std::string signedField(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto value = frame.hexAt(index, 2);
    return value ? platform::formatText("%i", static_cast<int>(static_cast<std::int8_t>(*value))) : std::string();
}

}  // namespace

SelfTestReading readSelfTest(std::span<const std::uint8_t> reply, int modelFamily) {
    const protocol::ReplyFrame frame(reply);
    const std::size_t data = protocol::replyDataIndexFor(modelFamily);
    SelfTestReading reading;
    reading.result = frame.decimalAt(data + kResultAt, 4);
    // A passed test (result 0) has no failing value and no deviations to show.
    const bool passed = reading.result == 0u;

    reading.fields[0] = unsignedField(frame, data + kValue1At, 4);
    reading.fields[1] = unsignedField(frame, data + kValue2At, 4);
    reading.fields[2] = countField(frame, data + kCount1At);
    reading.fields[3] = passed ? kNoCount : countField(frame, data + kCount2At);
    reading.fields[4] = passed ? kNoByte : signedField(frame, data + kDeviation1At);
    reading.fields[5] = passed ? kNoByte : signedField(frame, data + kDeviation2At);
    const auto module = frame.textAt(data + kModuleAt, 2);
    reading.fields[6] = !module ? std::string() : *module == "00" ? kNoByte : std::string(*module);
    return reading;
}

}  // namespace functions

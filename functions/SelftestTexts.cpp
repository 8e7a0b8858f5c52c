/*
 * Turns a self-test record into display strings. Optional numbers become decimal text, or nothing
 * when empty, and selfTestFieldTexts puts dashes where a count is zero, where a passed test leaves
 * a field unread, or where the fault code is "00".
 */
#include "SelftestTexts.h"

#include <algorithm>

#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/SelfTestIds.h"

namespace functions {
namespace {

constexpr const char* kNoCount = "--------";
constexpr const char* kNoByte = "--";

template <class Number>
std::string decimal(const std::optional<Number>& value) {
    return value ? std::to_string(*value) : std::string();
}

// Only a count of exactly 0 shows as eight dashes; an empty count compares unequal to 0 and shows
// as nothing.
std::string countText(const std::optional<std::uint32_t>& count) { return count == 0u ? kNoCount : decimal(count); }

std::string deviationText(const std::optional<std::int8_t>& deviation) {
    // The byte is printed as its signed number, so -5 shows as -5.
    return deviation ? std::to_string(static_cast<int>(*deviation)) : std::string();
}

}  // namespace

std::string selfTestResultText(std::uint32_t result) {
    // Codes at or beyond kSelfTestKnownResults all clamp to one id; if that constant were 5,
    // results 5 and 9 would both load the text five past the first.
    return platform::loadString(ids::kIdsSelfTestResultFirst + std::min(result, ids::kSelfTestKnownResults));
}

std::array<std::string, kSelfTestFieldCount> selfTestFieldTexts(const SelfTestResult& test) {
    const bool passed = test.passed();
    // For a passed test, the second count and both deviations show dashes whatever they hold, and
    // a fault code "00" shows as two dashes.
    return {
        test.result ? selfTestResultText(*test.result) : std::string(),
        decimal(test.value1),
        decimal(test.value2),
        countText(test.count1),
        passed ? kNoCount : countText(test.count2),
        passed ? kNoByte : deviationText(test.deviation1),
        passed ? kNoByte : deviationText(test.deviation2),
        !test.faultCode           ? std::string()
        : *test.faultCode == "00" ? kNoByte
                                  : *test.faultCode,
    };
}

}  // namespace functions

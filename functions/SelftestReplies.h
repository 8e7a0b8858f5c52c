#pragma once
// The self-test reply (1241 / F00) read into a record of numbers: the result code, two
// test values, two counts, two deviations and the fault code. A field the reply does
// not hold, or holds in other than its digits, is empty; so are the second count and the
// deviations of a passed test (result 0), which are not read. No field is read outside
// the reply's data part. How the record is shown is SelftestTexts.h's.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace functions {

struct SelfTestResult {
    std::optional<std::uint32_t> result;  // four decimal digits: 0 the test passed
    std::optional<std::uint16_t> value1;
    std::optional<std::uint16_t> value2;
    std::optional<std::uint32_t> count1;
    std::optional<std::uint32_t> count2;
    std::optional<std::int8_t> deviation1;
    std::optional<std::int8_t> deviation2;
    std::optional<std::string> faultCode;  // two characters as received; "00": none

    bool passed() const { return result == 0u; }
    bool operator==(const SelfTestResult&) const = default;
};

// Where the data begins is the model family's; an unknown family reads as Tessiva.
SelfTestResult readSelfTest(std::span<const std::uint8_t> reply, int modelFamily);

}  // namespace functions

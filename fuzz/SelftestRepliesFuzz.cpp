// The self-test reader on any reply, and on replies built from the values of a self
// test. Properties: nothing outside the data part changes what is read; a reply written
// from a result code, two test values, two counts, two deviations and a fault code reads
// back as those values (none where a passed test has none), and the display shows them
// in decimal, with dashes where it shows none.

#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/SelftestReplies.h"
#include "functions/SelftestTexts.h"

namespace {

using fuzz::Bytes;

std::string decimal(long value) { return std::to_string(value); }

std::string count(std::uint32_t value) { return value == 0 ? "--------" : decimal(value); }

void readBuiltReply(fuzz::FuzzInput& input, int family) {
    const bool lower = (input.byte() & 1) != 0;
    const std::uint32_t result = input.number(2) % 10000;
    const std::uint32_t value1 = input.number(2);
    const std::uint32_t value2 = input.number(2);
    const std::uint32_t count1 = input.number(4);
    const std::uint32_t count2 = input.number(4);
    const auto deviation1 = static_cast<std::int8_t>(input.byte());
    const auto deviation2 = static_cast<std::int8_t>(input.byte());
    // The fault code: two printable characters.
    const std::string fault{static_cast<char>(' ' + input.byte() % 95), static_cast<char>(' ' + input.byte() % 95)};

    char resultText[8];
    std::snprintf(resultText, sizeof resultText, "%04u", static_cast<unsigned>(result));
    const std::string data = resultText + fuzz::hexDigits(value1, 4, lower) + fuzz::hexDigits(value2, 4, lower) +
                             fuzz::hexDigits(count1, 8, lower) + fuzz::hexDigits(count2, 8, lower) +
                             fuzz::hexDigits(static_cast<std::uint8_t>(deviation1), 2, lower) +
                             fuzz::hexDigits(static_cast<std::uint8_t>(deviation2), 2, lower) + fault;
    const functions::SelfTestResult test = functions::readSelfTest(fuzz::replyFrame(family, data), family);

    const bool passed = result == 0;
    functions::SelfTestResult expectedTest;
    expectedTest.result = result;
    expectedTest.value1 = static_cast<std::uint16_t>(value1);
    expectedTest.value2 = static_cast<std::uint16_t>(value2);
    expectedTest.count1 = count1;
    if (!passed) {
        expectedTest.count2 = count2;
        expectedTest.deviation1 = deviation1;
        expectedTest.deviation2 = deviation2;
    }
    expectedTest.faultCode = fault;
    fuzz::require(test == expectedTest);

    const auto texts = functions::selfTestFieldTexts(test);
    const std::array<std::string, 7> expected{
        decimal(value1),
        decimal(value2),
        count(count1),
        passed ? "--------" : count(count2),
        passed ? "--" : decimal(deviation1),
        passed ? "--" : decimal(deviation2),
        fault == "00" ? "--" : fault,
    };
    fuzz::require(std::equal(expected.begin(), expected.end(), texts.begin() + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int family = fuzz::modelFamilyFrom(input);
    if ((input.byte() & 1) != 0) {
        readBuiltReply(input, family);
        return 0;
    }
    const Bytes frame(input.rest().begin(), input.rest().end());
    fuzz::require(functions::readSelfTest(frame, family) ==
                  functions::readSelfTest(fuzz::outsideDataChanged(frame), family));
    return 0;
}

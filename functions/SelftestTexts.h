#pragma once
// How the self-test display shows its record (SelftestReplies.h), field by field from the
// result text down to the fault code: numbers in decimal, a count of 0 and the fields a
// passed test has no value for as dashes, a fault code "00" as dashes, and a field the
// reply did not hold as nothing. The command line prints the same.

#include <array>
#include <string>

#include "SelftestReplies.h"

namespace functions {

inline constexpr std::size_t kSelfTestFieldCount = 8;

std::array<std::string, kSelfTestFieldCount> selfTestFieldTexts(const SelfTestResult& test);

// The language module's text for a result code; the codes it does not know share one.
std::string selfTestResultText(std::uint32_t result);

}  // namespace functions

#pragma once
// A position offset as the technician types it: a whole decimal number from -128 to 127,
// optionally preceded by blanks and a sign; an empty text counts as 0. Anything else
// ("0x10", "200", "5 ", "abc") is not an offset.

#include <cstdint>
#include <optional>
#include <string_view>

namespace functions {

std::optional<std::int8_t> readOffsetText(std::string_view text);

// A reference value as the technician types it: a whole decimal number from 0 to 65535,
// blanks around it allowed.
std::optional<std::uint16_t> readReferenceValueText(std::string_view text);

}  // namespace functions

/*
 * Parses the technician's typed numbers: a signed offset that must fit in a byte, and a reference
 * value that must fit in 16 bits, neither with any other characters.
 */
#include "OffsetText.h"

namespace functions {

std::optional<std::int8_t> readOffsetText(std::string_view text) {
    // Only a truly empty text counts as 0; a text of nothing but blanks fails at the next check.
    if (text.empty()) return std::int8_t{0};
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) return std::nullopt;
    bool negative = false;
    // A sign is accepted once; a second sign then fails as a non-digit.
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    if (at == text.size()) return std::nullopt;
    int value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Allowing 128 here lets "-128" pass, while "128" is still refused at the range check
        // below.
        if (value > 128) return std::nullopt;  // beyond every offset; stops long texts early
    }
    if (negative) value = -value;
    if (value < -128 || value > 127) return std::nullopt;
    return static_cast<std::int8_t>(value);
}

std::optional<std::uint16_t> readReferenceValueText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // Blanks are trimmed at both ends, but a blank between digits fails as a non-digit, so "1 2"
    // is refused.
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    long value = 0;
    for (std::size_t at = first; at < end; ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking each step keeps a long digit run from overflowing; "65536" fails on its last
        // digit.
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace functions

/*
 * Converts numbers to and from fixed-width text. The writers fill the field from the right, so
 * digits beyond the width are dropped: appendDecimal with 1234 and 2 digits gives "34". The
 * readers refuse empty text, foreign characters and lengths above limits that keep the result
 * within 32 bits.
 */
#include "sim/FixedText.h"

namespace sim {

void appendHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    out += text;
}

void appendDecimal(std::string& out, std::uint32_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += text;
}

std::optional<std::uint32_t> readHex(std::string_view text) {
    // Eight hex digits are 32 bits. Lower-case letters are refused.
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | digit;
    }
    return value;
}

std::optional<std::uint32_t> readDecimal(std::string_view text) {
    // Nine digits are at most 999999999, below 2^32, so value * 10 never wraps.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

}  // namespace sim

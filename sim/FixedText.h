#pragma once
// Fixed-width numbers as the controller writes and reads them: upper-case hexadecimal
// for data bytes and 16/32-bit values, decimal digits for FRAM addresses and lengths.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Appends value as exactly `digits` upper-case hexadecimal characters.
void appendHex(std::string& out, std::uint32_t value, int digits);
// Appends value as exactly `digits` decimal characters with leading zeros.
void appendDecimal(std::string& out, std::uint32_t value, int digits);

// Reads text made only of '0'-'9' and 'A'-'F' (upper case, as on the line); at most 8 characters.
std::optional<std::uint32_t> readHex(std::string_view text);
// Reads text made only of decimal digits; at most 9 characters.
std::optional<std::uint32_t> readDecimal(std::string_view text);

}  // namespace sim

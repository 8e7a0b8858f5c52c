#pragma once
// The replies of the auto-detection read into the texts it lists: the identification
// (1011), the controller kind code (1020) and the text of the letter-form probe ('!').
// Each text is what the reply's data part holds of it: shorter when the data part ends
// first, never the checksum characters or bytes behind the frame.

#include <cstdint>
#include <span>
#include <string>

namespace functions {

// 1011: sixteen characters of identification.
std::string readIdentification(std::span<const std::uint8_t> reply);
// 1020: the six-character kind code.
std::string readKindCode(std::span<const std::uint8_t> reply);
// '!': sixteen characters behind the controller's eight-character serial number.
std::string readProbeText(std::span<const std::uint8_t> reply);

}  // namespace functions

#pragma once
// The replies of the auto-detection read into the texts it lists: the identification
// (1011), the controller kind code (1020) and the text of the letter-form probe ('!').
// Each text is what the reply's data part holds of it: shorter when the data part ends
// first, never the checksum characters or bytes behind the frame. What the scan found at
// an id is a ScanAnswer.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/ModelFamily.h"

namespace functions {

// A controller that answered the scan: its id, the model family of its kind, and what it
// said of itself (its identification, or the probe's text).
struct ScanAnswer {
    std::uint8_t deviceId = 0;
    const protocol::ModelFamily* family = nullptr;
    std::string text;
};

// 1011: sixteen characters of identification.
std::string readIdentification(std::span<const std::uint8_t> reply);
// 1020: the six-character kind code.
std::string readKindCode(std::span<const std::uint8_t> reply);
// The family of a numeric-form controller by its kind code: an Irlend ("050500") is a
// Tessiva, every other code a Halvex (Varnis).
const protocol::ModelFamily& familyOfKindCode(std::string_view kindCode);
// '!': sixteen characters behind the controller's eight-character serial number.
std::string readProbeText(std::span<const std::uint8_t> reply);

}  // namespace functions

#pragma once
// The self-test reply (1241 / F00) read into the texts of the self-test display: the
// result code, then the seven fields after the result text as the technician reads them.
// A field the reply does not hold, or holds in other than its digits, is empty; no
// field is read outside the reply's data part.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace functions {

struct SelfTestReading {
    // The result code (four decimal digits): 0 the test passed; empty when not held.
    std::optional<std::uint32_t> result;
    // The two test values, the two counts, the two deviations and the module code.
    std::array<std::string, 7> fields;
};

// Where the data begins is the model family's; an unknown family reads as Tessiva.
SelfTestReading readSelfTest(std::span<const std::uint8_t> reply, int modelFamily);

}  // namespace functions

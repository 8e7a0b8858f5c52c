#pragma once
// The description of an event, counter or trace code: the language module describes the
// code at position i of the controller's list of known codes with one string of a
// consecutive range; every other code has one common text.

#include <optional>
#include <string_view>

namespace functions {

// The string id that describes `code`.
unsigned eventDescriptionId(unsigned code);

// The code a row of the event display names: the decimal number at `offset` (4 in the
// trace buffer's rows, behind the entry number and colon; 0 in the counter rows); empty
// when no digit stands there.
std::optional<unsigned> codeOfRow(std::string_view row, std::size_t offset);

}  // namespace functions

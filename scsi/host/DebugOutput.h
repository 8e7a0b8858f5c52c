#pragma once

#include <string_view>

namespace quillet {

// Writes one diagnostic line of the library, "Quillet: " and the text, to stderr, where a
// Java program's console shows it.
void debugOutput(std::string_view text);

}  // namespace quillet

/*
 * Writes prefixed diagnostic lines to stderr.
 */
#include "host/DebugOutput.h"

#include <cstdio>

namespace quillet {

void debugOutput(std::string_view text) {
    // %.*s prints exactly size bytes, so the view needs no terminator.
    std::fprintf(stderr, "Quillet: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace quillet

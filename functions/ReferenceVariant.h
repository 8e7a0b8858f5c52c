#pragma once
// What sets the reference dialogs of the model families apart, as data: the template and
// its controls, the family (request form, where reply data begins, how many offsets),
// which button writes, and how strictly offsets are read at write time.

#include <cstddef>
#include <span>

#include "resources/ids/ReferenceIds.h"

namespace functions {

enum class OffsetReading {
    Strict,   // an offset text that is not a number from -128 to 127 stops the write
    Lenient,  // such a text keeps the offset last read or spun, and the write goes on
};

struct ReferenceVariant {
    unsigned templateId;
    int modelFamily;
    std::span<const ids::SpinIds> offsets;    // wire order
    std::span<const ids::SpinIds, 3> values;  // wire order
    unsigned writeButton;                     // IDOK, or a button of its own (OK then only closes)
    OffsetReading reading;
    std::size_t offsetTextLimit;    // most characters an offset edit takes; 0: no limit
    const char* initialOffsetText;  // shown before the first reply
};

}  // namespace functions

#pragma once
// What the reference dialog checks and asks before it writes the set. Every reference
// value typed must be a whole number from 0 to 65535, so that each write carries exactly
// four hexadecimal digits per value: the first that is not is named in a box and nothing
// is sent. Each offset text that is a number from -128 to 127 becomes the stored offset;
// one that is not is named too: the strict variant writes nothing, the lenient ones name
// the stored offset they write instead in the confirmation. Then the technician confirms.

#include "ReferenceFields.h"
#include "ReferenceVariant.h"

namespace platform {
class Dialog;
}

namespace functions {

// True when the set in `fields` may be written: the fields read back (through the
// dialog's data exchange), checked and the write confirmed.
bool readyToWrite(platform::Dialog& dialog, const ReferenceVariant& variant, ReferenceFields& fields);

}  // namespace functions

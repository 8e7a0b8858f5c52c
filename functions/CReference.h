#pragma once
// The reference-position dialogs of the three model families (see ReferenceDialog.h):
// CReference for Pellora (nine offsets, letter form, OK writes, an offset text that is
// not a number stops the write), CReferenceTessiva (eleven offsets, numeric form, OK
// writes) and CReferenceVarnis (27 offsets, numeric form, a Write button of its own).

#include <cstdint>
#include <memory>

#include "ReferenceDialog.h"

class CReference : public functions::ReferenceDialog {
public:
    explicit CReference(std::uint8_t deviceAddress, platform::Handle parent = 0);
};

class CReferenceTessiva : public functions::ReferenceDialog {
public:
    explicit CReferenceTessiva(std::uint8_t deviceAddress, platform::Handle parent = 0);
};

class CReferenceVarnis : public functions::ReferenceDialog {
public:
    explicit CReferenceVarnis(std::uint8_t deviceAddress, platform::Handle parent = 0);
};

namespace functions {

// The dialog of `modelFamily`: Tessiva, Varnis, and Pellora for every other number.
std::unique_ptr<ReferenceDialog> makeReferenceDialog(std::uint8_t deviceAddress, int modelFamily);

}  // namespace functions

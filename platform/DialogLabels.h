#pragma once
// The label a dialog shows for one of its fields: the static text that stands right
// before the field in the dialog's template, without its mnemonic '&' and closing ':'.

#include <string>

namespace platform {

class Dialog;

// Empty when no label stands before the field.
std::string labelOf(const Dialog& dialog, unsigned controlId);

}  // namespace platform

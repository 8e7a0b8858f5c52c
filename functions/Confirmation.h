#pragma once
// The question a function window asks before it changes something on the device: the
// language module's text `question` under "Please Confirm", a warning with Yes and No.

#include "platform/Types.h"

namespace functions {

// True when the technician answered Yes.
bool confirmed(unsigned question, platform::Handle owner);

}  // namespace functions

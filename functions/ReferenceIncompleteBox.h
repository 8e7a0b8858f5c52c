#pragma once
// The box the reference dialog shows when the controller's reply lacks part of the set
// (offsets or reference values): it says so, and the technician chooses Retry, which
// reads the whole set again, or Cancel, which leaves the dialog as it is.

#include "platform/Types.h"

namespace functions {

// True when Retry was chosen.
bool askToReadIncompleteSetAgain(platform::Handle owner);

}  // namespace functions

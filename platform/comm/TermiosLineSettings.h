#pragma once
// Builds the terminal attributes for a set of line settings.

#include <termios.h>

#include "CommPort.h"

namespace platform::comm {

// Raw binary 8-bit path, receiver on, modem lines ignored for carrier (CLOCAL), parity
// check with marking of bad characters (INPCK, PARMRK), no driver flow control: DTR and
// RTS stay under program control, and XON/XOFF is done by the port itself so it also
// holds on adapters whose driver ignores IXON. A read with nothing waiting fails with
// EAGAIN (VMIN 1 on a non-blocking descriptor), so a read of 0 bytes means hang-up.
// False, with attributes untouched, when a setting is not possible.
bool applyLineSettings(const LineSettings& settings, termios& attributes);

}  // namespace platform::comm

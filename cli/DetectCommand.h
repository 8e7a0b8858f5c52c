#pragma once
// zolvane-cli detect [--save N] [--quick]: the auto-detection of the parameter dialog, with
// --quick on a short reply window (trading slow controllers for speed). Prints every
// entry of the scan list on its own line, as the list shows it, in id order. With --save N
// it then chooses entry N (1 is the first line) and confirms both dialogs, so the device
// and model texts go to the profile as the parameter dialog stores them.

#include "Command.h"

namespace cli {

Command detectCommand();

}  // namespace cli

#pragma once
// zolvane-cli download controller FILE1 FILE2 | download netboard FILE1 FILE2 |
// download pv FILE: the three firmware downloads of the main frame's menu, with the image
// files given in place of the open-file dialogs. The phases are printed as they happen,
// with a progress bar and the time left on a terminal. Exit status 0 only when the device
// confirmed the end; on a time-out, a failed check, a lost line or a refused file it is
// 1, with what state the device was left in and what to do next.

#include "Command.h"

namespace cli {

Command downloadCommand();

}  // namespace cli

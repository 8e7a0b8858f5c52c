#pragma once
// zolvane-cli fram save FILE | fram load FILE | fram mark: the FRAM access of the main
// frame. save reads the controller's whole FRAM into FILE (an existing FILE is replaced
// only when the whole image is written); load writes the image in FILE (512 or 2048
// bytes) into the FRAM; mark writes the service marker and commits it, after the
// confirmation that --yes answers. Save and load draw their progress on a terminal.

#include "Command.h"

namespace cli {

Command framCommand();

}  // namespace cli

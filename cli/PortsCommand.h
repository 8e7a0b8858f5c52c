#pragma once
// zolvane-cli ports: the serial ports this machine has, as sysfs shows them.

#include "Command.h"

namespace cli {

Command portsCommand();

}  // namespace cli

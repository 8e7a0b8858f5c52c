#pragma once

#include "host/Command.h"
#include "system/ScsiSystem.h"

#include <optional>

namespace quillet {

// Sends one command to a logical unit of the adapter. Nothing when the adapter cannot be
// opened, the block is longer than 16 bytes, bus, target or lun is above 255 (the reason goes
// to the debug output) or the driver rejects the request; a command
// the device ends with CHECK CONDITION is a result with status 2 and its sense data.
std::optional<PassThroughResult> executePassThrough(ScsiSystem& system, const PassThroughRequest& request);

}  // namespace quillet

#pragma once

#include "host/Command.h"
#include "linux/SgDriver.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace quillet {

// Milliseconds from a steady clock, for the execution time of a command.
using MillisecondClock = std::function<std::uint64_t()>;

// Sends `request` through the open sg device: its command block, direction (none without
// data), data buffer and length, room for 32 sense bytes and the time-out in milliseconds.
// Nothing when the driver refuses the request or the host adapter, the transport or the
// driver reports an error, so the command was not executed as asked; why goes to the debug
// output. A command that ends with CHECK CONDITION completed, with its sense data in fixed
// format. The execution time is measured with `clock`.
std::optional<PassThroughResult> runSgCommand(SgDevice& device, const PassThroughRequest& request,
                                              const MillisecondClock& clock);

}  // namespace quillet

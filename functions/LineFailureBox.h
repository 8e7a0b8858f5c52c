#pragma once
// The box every function window shows when a request to the controller fails: a wrong
// checksum, a refusing status (its two characters in the text) or no reply in time. The
// technician chooses Retry, which repeats the request of the current step, or Cancel,
// which ends the function.

#include <cstdint>
#include <vector>

#include "protocol/LineMessages.h"

namespace functions {

// Shows the box for `error`; `reply` is the frame that came with it (empty after a
// time-out), read in the header form of `modelFamily`. True when Retry was chosen.
bool askRetryAfter(protocol::LineError error, const std::vector<std::uint8_t>& reply, int modelFamily);

}  // namespace functions

#pragma once

#include "system/ScsiSystem.h"

namespace quillet {

// Asks the adapter's driver to rescan its buses, without waiting for devices to appear;
// true when the adapter opened and the driver accepted the request.
bool rescanBus(ScsiSystem& system, std::uint32_t adapter);

}  // namespace quillet

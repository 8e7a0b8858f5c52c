/*
 * Opens the adapter and sends the rescan control with no buffers; success only means the control
 * call returned a value.
 */
#include "core/BusRescan.h"

#include "system/DeviceControl.h"

namespace quillet {

bool rescanBus(ScsiSystem& system, std::uint32_t adapter) {
    auto device = system.openAdapter(adapter);
    return device != nullptr && device->control(kIoctlScsiRescanBus, nullptr, 0, nullptr, 0).has_value();
}

}  // namespace quillet

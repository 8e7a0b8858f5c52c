// The registry of simulated device types. A new type adds its line here.

#include "sim/ControllerBootDevice.h"
#include "sim/ControllerDescription.h"
#include "sim/DeviceFactory.h"
#include "sim/LoopbackDevice.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"

namespace sim {

std::span<const DeviceType> deviceTypes() {
    static const DeviceType types[] = {
        controllerDeviceType(), controllerBootDeviceType(), netBoardDeviceType(),
        pvMonitorDeviceType(),  loopbackDeviceType(),
    };
    return types;
}

}  // namespace sim

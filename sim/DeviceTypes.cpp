// The registry of simulated device types. A new type adds its line here.

#include "sim/ControllerDescription.h"
#include "sim/DeviceFactory.h"

namespace sim {

std::span<const DeviceType> deviceTypes() {
    static const DeviceType types[] = {
        controllerDeviceType(),
    };
    return types;
}

}  // namespace sim

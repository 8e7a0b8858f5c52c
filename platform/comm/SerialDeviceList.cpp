/*
 * Builds the list a technician picks a port from: the sorted by-id names, then every port's device
 * path in the scan's order. A USB adapter with a by-id name therefore appears twice.
 */
#include "SerialDeviceList.h"

#include <algorithm>

namespace platform::comm {

std::vector<std::string> serialDeviceChoices(const std::vector<SerialPortInfo>& ports) {
    std::vector<std::string> byId;
    std::vector<std::string> devices;
    for (const SerialPortInfo& port : ports) {
        if (!port.byId.empty()) byId.push_back(port.byId);
        devices.push_back(port.path);
    }
    std::sort(byId.begin(), byId.end());
    byId.insert(byId.end(), devices.begin(), devices.end());
    return byId;
}

std::vector<std::string> listSerialDevices(const SystemRoots& roots) {
    // Holders are skipped, since the list shows none.
    return serialDeviceChoices(scanSerialPorts(roots, Holders::Skip));
}

}  // namespace platform::comm

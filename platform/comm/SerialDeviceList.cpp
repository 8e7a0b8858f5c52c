#include "SerialDeviceList.h"

#include <algorithm>

namespace platform::comm {

std::vector<std::string> listSerialDevices(const std::filesystem::path& devRoot) {
    std::vector<std::string> byId;
    std::vector<std::string> devices;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(devRoot / "serial" / "by-id", ec)) {
        byId.push_back(entry.path().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(devRoot, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0) devices.push_back(entry.path().string());
    }
    std::sort(byId.begin(), byId.end());
    std::sort(devices.begin(), devices.end());
    for (int n = 0; n < 4; ++n) {
        const auto builtIn = devRoot / ("ttyS" + std::to_string(n));
        if (std::filesystem::exists(builtIn, ec)) devices.push_back(builtIn.string());
    }
    byId.insert(byId.end(), devices.begin(), devices.end());
    return byId;
}

}  // namespace platform::comm

#include "sim/DeviceFactory.h"

#include <algorithm>
#include <set>

namespace sim {

DeviceResult makeDevice(std::string_view description) {
    const auto colon = description.find(':');
    const std::string_view name = description.substr(0, colon);
    const std::string_view fields =
        colon == std::string_view::npos ? std::string_view{} : description.substr(colon + 1);
    const auto types = deviceTypes();
    const auto type = std::find_if(types.begin(), types.end(), [&](const DeviceType& t) { return t.name == name; });
    if (type == types.end()) {
        std::string known;
        for (const DeviceType& t : types) {
            known += (known.empty() ? "" : ", ") + std::string(t.synopsis);
        }
        return platform::failure(
            descriptionError(description, "unknown device type '" + std::string(name) + "' (expected " + known + ")"));
    }
    DeviceResult device = type->read(fields);
    if (!device) {
        return platform::failure(descriptionError(description, device.error()));
    }
    return device;
}

std::string descriptionError(std::string_view description, std::string_view problem) {
    return "device '" + std::string(description) + "': " + std::string(problem);
}

platform::Result<void> checkOneAnswerPerId(std::span<const std::unique_ptr<LineDevice>> devices) {
    std::set<unsigned> ids;
    for (const auto& device : devices) {
        const auto id = device->answersToId();
        if (id && !ids.insert(*id).second) {
            return platform::failure("two devices with id " + std::to_string(*id) + " would answer at once");
        }
    }
    return {};
}

std::string deviceTypesHelp() {
    std::string text;
    for (const DeviceType& type : deviceTypes()) {
        text += "  " + std::string(type.synopsis) + "\n" + std::string(type.help);
    }
    return text;
}

}  // namespace sim

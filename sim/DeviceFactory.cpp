/*
 * Builds a LineDevice from a "TYPE:FIELDS" description. The turnaround option, common to every
 * type, is first taken out of the fields. TYPE is then looked up in the deviceTypes registry, and
 * that type's read function parses what is left. Each step's error is wrapped by descriptionError
 * with the whole description. The turnaround is applied only after the type has built the device,
 * so type readers never see that option.
 */
#include "sim/DeviceFactory.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <vector>

#include "sim/FixedText.h"

namespace sim {

namespace {

constexpr std::string_view kTurnaroundOption = "turnaround=";
constexpr std::uint32_t kMaxTurnaroundMs = 10000;

// Takes the option every device type has, turnaround=MS, out of the fields.
platform::Result<std::optional<std::chrono::milliseconds>> takeTurnaround(std::string& fields) {
    std::optional<std::chrono::milliseconds> turnaround;
    std::vector<std::string> kept;
    // Runs while start <= size, so an empty string or a trailing colon still yields one empty
    // field. When no colon is left, colon clamps to the end. "1:irlend:turnaround=5:fram=2048"
    // keeps "1", "irlend" and "fram=2048" and sets 5 ms. A later turnaround overrides an earlier
    // one.
    for (std::size_t start = 0; start <= fields.size();) {
        const auto colon = std::min(fields.find(':', start), fields.size());
        const std::string field = fields.substr(start, colon - start);
        if (field.starts_with(kTurnaroundOption)) {
            const auto ms = readDecimal(std::string_view(field).substr(kTurnaroundOption.size()));
            if (!ms || *ms > kMaxTurnaroundMs) return platform::failure("turnaround takes MS from 0 to 10000");
            turnaround = std::chrono::milliseconds(*ms);
        } else {
            kept.push_back(field);
        }
        start = colon + 1;
    }
    fields.clear();
    // Rejoins the kept fields with colons. The address check gives only the first field no leading
    // colon, so kept fields "" and "x" rejoin as ":x". When nothing is kept the fields stay empty.
    for (const std::string& field : kept) fields += (fields.empty() && &field == &kept.front() ? "" : ":") + field;
    return turnaround;
}

}  // namespace

DeviceResult makeDevice(std::string_view description) {
    const auto colon = description.find(':');
    const std::string_view name = description.substr(0, colon);
    // Without a colon the type gets empty fields.
    std::string fields(colon == std::string_view::npos ? std::string_view{} : description.substr(colon + 1));
    const auto turnaround = takeTurnaround(fields);
    if (!turnaround) return platform::failure(descriptionError(description, turnaround.error()));
    const auto types = deviceTypes();
    const auto type = std::find_if(types.begin(), types.end(), [&](const DeviceType& t) { return t.name == name; });
    if (type == types.end()) {
        // Lists every registered synopsis so the message shows the accepted forms.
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
    // Only when the option was given. Otherwise the device keeps whatever turnaround it has.
    if (*turnaround) (*device)->setTurnaround(**turnaround);
    return device;
}

std::string descriptionError(std::string_view description, std::string_view problem) {
    return "device '" + std::string(description) + "': " + std::string(problem);
}

platform::Result<void> checkOneAnswerPerId(std::span<const std::unique_ptr<LineDevice>> devices) {
    std::set<unsigned> ids;
    for (const auto& device : devices) {
        const auto id = device->answersToId();
        // Devices without an id are not counted. The set insert fails on the second device with an
        // id already seen.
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
    return text +
           "  Every DEVICE also takes\n"
           "      turnaround=MS      the device's time from the end of a request or line to its\n"
           "                         answer (0 to 10000 ms; default 3 on a paced line, none on\n"
           "                         an unpaced one)\n";
}

}  // namespace sim

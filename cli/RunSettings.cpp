/*
 * Checks the --port, --device and --model values and writes them into the profile as run-only
 * overrides. parseRunSettings reads the three options in that order and returns the first failure
 * it meets; each reader fills only its own fields of RunSettings. applyRunSettings then writes
 * each set field under the section and value names loaded from the language module, with a device
 * path stored in the port table under the COM number that readPort chose.
 */
#include "RunSettings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "resources/ids/ProfileIds.h"

#include "platform/Profile.h"
#include "platform/ResourceModule.h"
#include "platform/comm/ComPortTable.h"
#include "protocol/ModelFamily.h"
#include "serial/PortTableProfile.h"

namespace cli {
namespace {

// Device ids on the line are 0 to 63; 63 is the Pavona address.
constexpr int kLastDeviceId = 63;

// Empty text is refused, so "COM" alone or "ID " with nothing after it is not taken as a number.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

platform::Result<void> readPort(const std::string& port, RunSettings& settings) {
    using platform::comm::ComPortTable;
    const std::string name = upper(port);
    // Case is ignored, so "com2" is read as COM2; "COM" with anything but digits after it is taken
    // as a device path below.
    if (name.starts_with("COM") && allDigits(name.substr(3))) {
        const std::string digits = name.substr(3);
        // Three or more digits are read as 0 rather than passed to stoi, so a long number cannot
        // overflow and falls outside the table's range.
        const int number = digits.size() <= 2 ? std::stoi(digits) : 0;
        if (number < ComPortTable::kFirst || number > ComPortTable::kLast) {
            return platform::failure("--port " + port + ": choose COM1 to COM4, a device path or a sim: line");
        }
        settings.comNumber = number;
        return {};
    }
    // A path always goes into the first port table slot, and that slot becomes the selected port.
    settings.comNumber = ComPortTable::kFirst;
    settings.portName = port;
    return {};
}

platform::Result<void> readDevice(const std::string& device, RunSettings& settings) {
    if (device == "Pavona") {
        settings.device = device;
        return {};
    }
    // Any text without the "ID " prefix leaves `id` empty, which allDigits refuses.
    const std::string id = device.starts_with("ID ") ? device.substr(3) : std::string();
    if (!allDigits(id) || id.size() > 2 || std::stoi(id) > kLastDeviceId) {
        return platform::failure("--device " + device + ": give \"Pavona\" or \"ID n\" with n from 0 to 63");
    }
    // Rewritten from the parsed number, so "ID 07" is stored as "ID 7".
    settings.device = "ID " + std::to_string(std::stoi(id));
    return {};
}

platform::Result<void> readModel(const std::string& model, RunSettings& settings) {
    if (!protocol::isModelName(model)) {
        return platform::failure("--model " + model + ": give Tessiva, Varnis or Pellora");
    }
    settings.model = model;
    return {};
}

}  // namespace

platform::Result<RunSettings> parseRunSettings(const CommandLine& line) {
    RunSettings settings;
    // A missing option leaves its field unset, so the profile keeps its own value for it.
    if (auto port = line.value("port")) {
        if (auto read = readPort(*port, settings); !read) return platform::failure(read.error());
    }
    if (auto device = line.value("device")) {
        if (auto read = readDevice(*device, settings); !read) return platform::failure(read.error());
    }
    if (auto model = line.value("model")) {
        if (auto read = readModel(*model, settings); !read) return platform::failure(read.error());
    }
    return settings;
}

void applyRunSettings(const RunSettings& settings, platform::Profile& profile) {
    using platform::loadString;
    if (settings.comNumber) {
        profile.overrideValue(loadString(ids::kIdsSectionInterface), loadString(ids::kIdsValuePort),
                              std::to_string(*settings.comNumber));
    }
    if (settings.portName) {
        // readPort sets comNumber whenever it sets portName, so the dereference has a value here.
        profile.overrideValue(std::string(serial::kPortTableSection), serial::portTableKey(*settings.comNumber),
                              *settings.portName);
    }
    const std::string deviceSection = loadString(ids::kIdsSectionDevice);
    if (settings.device) profile.overrideValue(deviceSection, loadString(ids::kIdsValueDeviceText), *settings.device);
    if (settings.model) profile.overrideValue(deviceSection, loadString(ids::kIdsValueModelName), *settings.model);
}

}  // namespace cli

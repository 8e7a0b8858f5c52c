#include "linux/LinuxHostSettings.h"

#include <cstdlib>

namespace quillet {
namespace {

void overrideFromEnvironment(const char* variable, std::filesystem::path& folder) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') folder = value;
}

}  // namespace

LinuxHostSettings linuxHostSettingsFromEnvironment() {
    LinuxHostSettings settings;
    overrideFromEnvironment("QUILLET_SYSFS_ROOT", settings.sysfsRoot);
    overrideFromEnvironment("QUILLET_DEV_ROOT", settings.devRoot);
    return settings;
}

}  // namespace quillet

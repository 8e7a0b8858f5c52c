/*
 * Builds the Linux host's settings from the defaults, replacing the sysfs root, device root and
 * list file with any environment variable that is set and not empty, and asks the dynamic linker
 * which file this library was loaded from.
 */
#include "linux/LinuxHostSettings.h"

#include <dlfcn.h>

#include <cstdlib>

namespace quillet {
namespace {

// The file the dynamic linker loaded this code from.
std::string loadedLibraryFile() {
    Dl_info info{};
    // On failure the library file stays empty, which folderOfLibrary turns into nothing, so
    // install and uninstall then fail.
    if (::dladdr(reinterpret_cast<void*>(&linuxHostSettingsFromEnvironment), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

void overrideFromEnvironment(const char* variable, std::filesystem::path& folder) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') folder = value;
}

}  // namespace

LinuxHostSettings linuxHostSettingsFromEnvironment() {
    LinuxHostSettings settings;
    overrideFromEnvironment("QUILLET_SYSFS_ROOT", settings.sysfsRoot);
    overrideFromEnvironment("QUILLET_DEV_ROOT", settings.devRoot);
    overrideFromEnvironment("QUILLET_LIBRARY_PATH_LIST", settings.libraryPathList);
    settings.libraryFile = loadedLibraryFile();
    return settings;
}

}  // namespace quillet

#pragma once

#include "linux/LibraryPathList.h"

#include <filesystem>
#include <string>

namespace quillet {

// Where the Linux host finds the kernel's view of the SCSI hosts and the device nodes, the
// library search path that Install and Uninstall change, and the library's own file.
struct LinuxHostSettings {
    std::filesystem::path sysfsRoot = "/sys";
    std::filesystem::path devRoot = "/dev";
    std::filesystem::path libraryPathList = kLibraryPathListFile;
    std::string libraryFile;  // empty when not known
};

// The settings of the running library, with QUILLET_SYSFS_ROOT, QUILLET_DEV_ROOT and
// QUILLET_LIBRARY_PATH_LIST, when set, in place of the system's folders and list file.
LinuxHostSettings linuxHostSettingsFromEnvironment();

}  // namespace quillet

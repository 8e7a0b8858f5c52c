#pragma once

#include <filesystem>

namespace quillet {

// Where the Linux host finds the kernel's view of the SCSI hosts and the device nodes.
struct LinuxHostSettings {
    std::filesystem::path sysfsRoot = "/sys";
    std::filesystem::path devRoot = "/dev";
};

// The settings, with QUILLET_SYSFS_ROOT and QUILLET_DEV_ROOT, when set, in place of the
// running system's folders.
LinuxHostSettings linuxHostSettingsFromEnvironment();

}  // namespace quillet

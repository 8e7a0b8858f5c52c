#pragma once

#include "linux/SgDriver.h"

#include <filesystem>
#include <string>

namespace quillet {

// Why a device node or sysfs file could not be opened, and, when the user lacks the right
// to it, how to get it: the group that owns the node, or running as root.
std::string accessAdvice(const std::filesystem::path& file, SystemError error);

}  // namespace quillet

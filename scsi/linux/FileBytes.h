#pragma once

#include "linux/SgDriver.h"

#include <filesystem>
#include <string>

namespace quillet {

// The whole content of a file, or the errno value of the call that failed (a folder reads
// as EISDIR).
platform::Result<std::string, SystemError> readFileBytes(const std::filesystem::path& file);

}  // namespace quillet

#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside the target,
// reach the disk, and only then replace the target by rename. Whatever fails on the way,
// the file that was there before is left as it was and the temporary file is removed.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "Result.h"

namespace platform {

// The target then holds exactly `bytes`; a file that existed keeps its permissions.
// The error names the step that failed and why.
Result<void> replaceFileWhole(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace platform

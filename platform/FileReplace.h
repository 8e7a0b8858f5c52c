#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside the target,
// reach the disk, and only then replace the target by rename. Whatever fails on the way,
// the file that was there before is left as it was and the temporary file is removed; a
// process killed at any point leaves the old or the new file, never a mix or an empty one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

#include "Result.h"

namespace platform {

// The target then holds exactly `bytes`, with the permission bits `mode`, or without one
// those of the file it replaces (0644 for a new file). The error names the file and why.
Result<void> replaceFileWhole(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                              std::optional<mode_t> mode = std::nullopt);

// Writes all of `bytes` to the open file `fd` and flushes them to the disk; 0, or the
// errno of the failure.
int writeThrough(int fd, std::span<const std::uint8_t> bytes);

// Tests only: called between the steps of a replace ("temporary written" to the disk,
// "temporary closed", "renamed"), so a test can stop the writer there.
void setReplaceStepHook(void (*hook)(const char* step));

}  // namespace platform

#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside the target,
// reach the disk, and only then replace the target by rename. Whatever fails on the way,
// the file that was there before is left as it was and the temporary file is removed; a
// process killed at any point leaves the old or the new file, never a mix or an empty one,
// and the temporary file it leaves is removed by the next write into that folder.
// The target follows the rule of platform/FileRule.h: links are followed, only a regular
// file is replaced, a read-only one is refused.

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

// A replacement written piece by piece (a trace that grows while a function runs): the
// target is changed only by `commit`; one that is dropped uncommitted leaves it as it was.
class FileReplacement {
public:
    // Checks the target and creates the temporary file beside it.
    static Result<FileReplacement> begin(const std::filesystem::path& target,
                                         std::optional<mode_t> mode = std::nullopt);
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&&) = delete;
    ~FileReplacement();  // uncommitted: the temporary file is removed

    // Adds bytes. After a failure every further call fails with the first reason.
    Result<void> append(std::span<const std::uint8_t> bytes);
    // The bytes reach the disk and replace the target; fails with the first reason of
    // any append or of this step, and then the target is as it was.
    Result<void> commit();

    // The file the links of the asked path lead to.
    const std::filesystem::path& target() const { return target_; }

private:
    FileReplacement(std::filesystem::path asked, std::filesystem::path target, std::string temp, int fd);
    Result<void> failed(int error);

    std::filesystem::path asked_;
    std::filesystem::path target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
};

// Writes all of `bytes` to the open file `fd` and flushes them to the disk; 0, or the
// errno of the failure.
int writeThrough(int fd, std::span<const std::uint8_t> bytes);

// Tests only: called between the steps of a replace ("temporary written" to the disk,
// "temporary closed", "renamed"), so a test can stop the writer there.
void setReplaceStepHook(void (*hook)(const char* step));

}  // namespace platform

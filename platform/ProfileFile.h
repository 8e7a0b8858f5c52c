#pragma once
// The profile's file on the disk, beside the rule every file of the tools follows
// (platform/FileRule.h: regular files only, links followed, read-only refused) and the
// whole-file replace (platform/FileReplace.h): writers of one folder take turns under a
// lock on the folder, and a file whose lines could not be read is kept as a copy.

#include <filesystem>
#include <string>

#include "Result.h"

namespace platform::profile_file {

// Holds the lock of one folder's profile writers while it lives.
class FolderLock {
public:
    static Result<FolderLock> take(const std::filesystem::path& folder);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

// Writes `text` to the first free name of "<file>.damaged", "<file>.damaged.2", ... and
// returns that name.
Result<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& text);

}  // namespace platform::profile_file

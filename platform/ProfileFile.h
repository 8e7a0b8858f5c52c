#pragma once
// The profile's file on the disk: read and written only as a regular file. A symbolic link
// is followed, and its target is what is read and replaced. Writers of one folder take
// turns under a lock on the folder, and a file is replaced whole through a temporary file
// written through to the disk and renamed over it (platform/FileReplace.h), so a crash at any point leaves the old
// or the new text, never a mix or an empty file.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

#include "Result.h"

namespace platform::profile_file {

// The file's text; no value when there is no file. Fails (with the reason) for a file that
// cannot be read or is not a regular file (a folder, a FIFO, a device); never blocks.
Result<std::optional<std::string>> read(const std::filesystem::path& file);

// The file a path names once its symbolic links are followed (the path itself when it
// does not exist).
Result<std::filesystem::path> followLinks(const std::filesystem::path& file);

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

// The permission bits for the file that replaces `file` (its own, or 0644 for a new one);
// fails with the reason when it may not be replaced (read-only, not a regular file).
Result<mode_t> writableMode(const std::filesystem::path& file);

// Writes `text` to the first free name of "<file>.damaged", "<file>.damaged.2", ... and
// returns that name.
Result<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& text);

}  // namespace platform::profile_file

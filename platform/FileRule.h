#pragma once
// The one rule for the files the tools read and write on the technician's behalf (FRAM
// images and their backups, firmware images, traces, the profile): only regular files.
// A symbolic link is followed and its target is what is read or written; a folder, a
// FIFO, a device or a socket is refused up front with the reason, so a named pipe never
// hangs the program and a device node is never replaced by a file. A file whose write
// permission is off for everyone is read-only on purpose and is refused, also for root.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

#include "Result.h"

namespace platform {

// Where a write of `file` lands: the file its links lead to, and the permission bits for
// the file that replaces it (its own, or 0644 for a new one). Fails with "cannot write
// <file>: <reason>" for a missing folder, a target that is not a regular file, a
// read-only file or a link that cannot be followed.
struct WriteTarget {
    std::filesystem::path path;
    mode_t mode = 0644;
};
Result<WriteTarget> writeTargetOf(const std::filesystem::path& file);

// The file a path names once its symbolic links are followed (the path itself when it
// does not exist).
Result<std::filesystem::path> followLinks(const std::filesystem::path& file);

// Opens a regular file for reading without ever blocking on it; the descriptor (the
// caller closes it), no value when there is no such file. Fails with "cannot read
// <file>: <reason>" for anything else that cannot be read as a file.
Result<std::optional<int>> openRegularFile(const std::filesystem::path& file);

// The whole content of a regular file; no value when there is no such file.
Result<std::optional<std::string>> readRegularFile(const std::filesystem::path& file);

// What a file of mode `mode` is, for the reasons above: "a folder", "a FIFO (named
// pipe)", "a device", "a socket"; empty for a regular file.
std::string kindOfFile(mode_t mode);

}  // namespace platform

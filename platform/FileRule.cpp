/*
 * Checks paths before they are read or written. followLinks resolves a chain of symbolic links
 * step by step, and writeTargetOf decides whether the resolved path may be written and with which
 * permission bits. openRegularFile and readRegularFile open and read only regular files, and turn
 * a missing file into an empty optional rather than an error. Errors are texts that say what could
 * not be done, name a path and give the reason.
 */
#include "FileRule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string why(int error) { return std::strerror(error); }

std::string notRegular(mode_t mode) { return "it is " + kindOfFile(mode) + ", not a regular file"; }

}  // namespace

// Empty for a regular file, so it is used only to describe files of other kinds.
std::string kindOfFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

Result<std::filesystem::path> followLinks(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    // At most 40 links are followed; a loop, such as a link that points to itself, ends with the
    // too-many-levels error.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        // A status error, such as a missing path, ends the walk with the path reached so far;
        // writeTargetOf then checks whether it exists.
        if (ec || !std::filesystem::is_symlink(status)) return path;
        const auto target = std::filesystem::read_symlink(path, ec);
        if (ec) return failure("cannot follow the link " + path.string() + ": " + ec.message());
        // A relative link target is taken from the link's own folder, e.g. /a/b pointing to ../c
        // gives /a/../c.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return failure("cannot follow the link " + file.string() + ": too many levels of links");
}

Result<WriteTarget> writeTargetOf(const std::filesystem::path& file) {
    auto target = followLinks(file);
    if (!target) return failure(target.error());
    const auto cannot = [&](const std::string& reason) -> Result<WriteTarget> {
        return failure("cannot write " + file.string() + ": " + reason);
    };
    struct stat st {};
    if (::stat(target->c_str(), &st) != 0) {
        // Only a missing file may be created, and only inside a folder that exists; it then gets
        // 0644.
        if (errno != ENOENT) return cannot(why(errno));
        const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
        struct stat folderStat {};
        if (::stat(folder.c_str(), &folderStat) != 0) {
            return cannot(errno == ENOENT ? "the folder " + folder.string() + " does not exist" : why(errno));
        }
        if (!S_ISDIR(folderStat.st_mode)) return cannot(folder.string() + " is not a folder");
        return WriteTarget{*target, 0644};
    }
    if (!S_ISREG(st.st_mode)) return cannot(notRegular(st.st_mode));
    // Refused when no write bit is set at all, or when this process may not write the file.
    if ((st.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0) return cannot("the file is read-only");
    // Keeps the permission, set-id and sticky bits for the file that replaces it.
    return WriteTarget{*target, static_cast<mode_t>(st.st_mode & 07777)};
}

Result<std::optional<int>> openRegularFile(const std::filesystem::path& file) {
    // Non-blocking, so opening a FIFO cannot wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::optional<int>();
        return failure("cannot read " + file.string() + ": " + why(errno));
    }
    struct stat st {};
    const int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (error != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure("cannot read " + file.string() + ": " + (error != 0 ? why(error) : notRegular(st.st_mode)));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::optional<int>(fd);
}

Result<std::optional<std::string>> readRegularFile(const std::filesystem::path& file) {
    auto opened = openRegularFile(file);
    if (!opened) return failure(opened.error());
    // A missing file gives an empty optional, not an error.
    if (!opened->has_value()) return std::optional<std::string>();
    const int fd = **opened;
    std::string text;
    std::size_t done = 0;
    for (;;) {
        // The buffer grows by 4096 bytes each time it is full, and is trimmed to the bytes read at
        // the end.
        if (done == text.size()) text.resize(text.size() + 4096);
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failure("cannot read " + file.string() + ": " + why(error));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    return std::optional<std::string>(std::move(text));
}

}  // namespace platform

/*
 * Serializes the profile writers of one folder with an exclusive flock on the folder, and keeps an
 * unreadable profile's text under a fresh name beside it without overwriting anything there.
 */
#include "ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "FileReplace.h"

namespace platform::profile_file {
namespace {

std::string why(int error) { return std::strerror(error); }

std::string quoted(const std::filesystem::path& file) { return file.string(); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
    // A file in the current directory has an empty parent folder, so the lock then goes on ".".
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot use the folder " + quoted(name) + ": " + why(errno));
    // Blocks until every other holder has closed its descriptor; a signal only restarts the wait.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return failure("cannot lock the folder " + quoted(name) + ": " + why(error));
    }
    return FolderLock(fd);
}

// The moved-from lock gets -1, so only the new owner closes the descriptor and releases the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

Result<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& text) {
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = ".damaged";
        if (n > 1) {
            suffix += '.';
            suffix += std::to_string(n);
        }
        const std::filesystem::path copy = file.string() + suffix;
        // O_EXCL never opens an existing copy: with file.damaged and file.damaged.2 present, the
        // loop goes on to file.damaged.3.
        Fd fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            return failure("cannot keep a copy of " + quoted(file) + ": " + why(errno));
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (const int error = writeThrough(fd.get(), {bytes, text.size()}); error != 0) {
            ::unlink(copy.c_str());
            return failure("cannot keep a copy of " + quoted(file) + ": " + why(error));
        }
        return copy;
    }
    return failure("cannot keep a copy of " + quoted(file) + ": too many copies beside it");
}

}  // namespace platform::profile_file

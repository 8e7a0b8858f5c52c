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

Result<std::optional<std::string>> read(const std::filesystem::path& file) {
    // Non-blocking, so a FIFO given as the profile cannot hang the program.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::optional<std::string>();
        return failure("cannot read " + quoted(file) + ": " + why(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failure("cannot read " + quoted(file) + ": " + why(errno));
    if (!S_ISREG(st.st_mode)) return failure("cannot read " + quoted(file) + ": it is not a regular file");
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) text.resize(text.size() + 4096);
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure("cannot read " + quoted(file) + ": " + why(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    return std::optional<std::string>(std::move(text));
}

Result<std::filesystem::path> followLinks(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (ec || !std::filesystem::is_symlink(status)) return path;
        const auto target = std::filesystem::read_symlink(path, ec);
        if (ec) return failure("cannot follow the link " + quoted(path) + ": " + ec.message());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return failure("cannot follow the link " + quoted(file) + ": too many levels of links");
}

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot use the folder " + quoted(name) + ": " + why(errno));
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        return failure("cannot lock the folder " + quoted(name) + ": " + why(error));
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

Result<mode_t> writableMode(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return mode_t{0644};
        return failure("cannot write " + quoted(file) + ": " + why(errno));
    }
    if (!S_ISREG(st.st_mode)) return failure("cannot write " + quoted(file) + ": it is not a regular file");
    // Write permission for nobody is a file set read-only on purpose, also for root.
    if ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0) {
        return failure("cannot write " + quoted(file) + ": the file is read-only");
    }
    return static_cast<mode_t>(st.st_mode & 07777);
}

Result<std::filesystem::path> keepCopy(const std::filesystem::path& file, const std::string& text) {
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = ".damaged";
        if (n > 1) {
            suffix += '.';
            suffix += std::to_string(n);
        }
        const std::filesystem::path copy = file.string() + suffix;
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

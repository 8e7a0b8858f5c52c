#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

void (*g_stepHook)(const char*) = nullptr;

void step(const char* name) {
    if (g_stepHook != nullptr) g_stepHook(name);
}

}  // namespace

void setReplaceStepHook(void (*hook)(const char*)) { g_stepHook = hook; }

int writeThrough(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

Result<void> replaceFileWhole(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                              std::optional<mode_t> mode) {
    const auto fail = [&](int error) -> Result<void> {
        return failure("cannot write " + target.string() + ": " + std::strerror(error));
    };
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(errno);
    const std::string temp(name.data());

    if (!mode) {
        struct stat old {};
        mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    }
    int error = ::fchmod(fd, *mode) == 0 ? 0 : errno;
    if (error == 0) error = writeThrough(fd, bytes);
    if (error == 0) step("temporary written");
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) step("temporary closed");
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return fail(error);
    }
    step("renamed");
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace platform

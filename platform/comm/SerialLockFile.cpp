#include "SerialLockFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

namespace platform::comm {
namespace {

// The process id a lock file holds (text or, in old files, a binary int); 0 when unreadable.
int lockOwner(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.size() == sizeof(int) && text.find_first_of("0123456789 \n") == std::string::npos) {
        int pid = 0;
        std::copy_n(text.data(), sizeof pid, reinterpret_cast<char*>(&pid));
        return pid;
    }
    return std::atoi(text.c_str());
}

bool alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::filesystem::path SerialLockFile::fileFor(const std::string& device, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(device, ec);
    if (ec) real = device;
    std::string name = real.string();
    if (name.rfind("/dev/", 0) == 0) name = name.substr(5);
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return folder / ("LCK.." + name);
}

Result<SerialLockFile, DeviceUser> SerialLockFile::take(const std::string& device,
                                                        const std::filesystem::path& folder) {
    const std::filesystem::path file = fileFor(device, folder);
    const int self = static_cast<int>(::getpid());
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", self);
    const std::filesystem::path temp = file.string() + "." + std::to_string(self) + ".tmp";
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const int owner = lockOwner(file); owner != 0 && owner != self) {
            if (alive(owner)) return failure(DeviceUser{programName(owner), owner});
            std::error_code ec;
            std::filesystem::remove(file, ec);  // left behind by a process that has ended
        }
        // Written whole under another name, then linked in: no one reads half a lock.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return SerialLockFile({});  // no writable lock folder: no lock
        const bool written = ::write(fd, text, 11) == 11;
        ::close(fd);
        const bool linked = written && ::link(temp.c_str(), file.c_str()) == 0;
        ::unlink(temp.c_str());
        if (linked) return SerialLockFile(file);
        if (!written) return SerialLockFile({});
    }
    const int owner = lockOwner(file);
    return failure(DeviceUser{programName(owner), owner});
}

SerialLockFile::SerialLockFile(SerialLockFile&& other) noexcept : file_(std::exchange(other.file_, {})) {}

SerialLockFile& SerialLockFile::operator=(SerialLockFile&& other) noexcept {
    if (this != &other) {
        if (!file_.empty()) ::unlink(file_.c_str());
        file_ = std::exchange(other.file_, {});
    }
    return *this;
}

SerialLockFile::~SerialLockFile() {
    if (!file_.empty()) ::unlink(file_.c_str());
}

}  // namespace platform::comm

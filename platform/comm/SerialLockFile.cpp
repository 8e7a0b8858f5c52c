/*
 * Reads, creates and removes the terminal programs' lock file for a serial device. take finds the
 * lock's path with fileFor and reads any file there through readLock. It refuses the port for a
 * live owner or for a file that is not a lock, and removes a lock whose owner has ended. It then
 * creates its own lock by writing a temporary file and hard-linking it into place. The returned
 * object owns the created file and unlinks it when destroyed or overwritten by a move.
 */
#include "SerialLockFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

#include "platform/FileRule.h"

namespace platform::comm {
namespace {

struct NoLock {};
// What the lock folder holds for the device: no lock, the owner's process id, or a file
// that is not a lock (the reason, naming it).
using Found = std::variant<NoLock, int, std::string>;

std::string notALock(const std::filesystem::path& file, const std::string& what) {
    return "its lock file " + file.string() + " " + what + "; if no program uses the port, remove that file";
}

// The process id of a lock's text: ten columns of digits (blanks before, a line end
// after), or in old files a binary int of four bytes; none for anything else.
std::optional<int> ownerOf(const std::string& text) {
    // Four bytes with no digit, blank or newline are read as a binary int in this machine's byte
    // order.
    if (text.size() == sizeof(int) && text.find_first_of("0123456789 \n") == std::string::npos) {
        int pid = 0;
        std::copy_n(text.data(), sizeof pid, reinterpret_cast<char*>(&pid));
        if (pid > 0) return pid;
        return std::nullopt;
    }
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto end = text.find_first_not_of("0123456789", first);
    // Example: "      1234\n" has its first digit at 6 and a non-digit at 10, and the rest is only
    // a line end, so the id is 1234. "12ab" is refused.
    if (end == first ||
        text.find_first_not_of(" \t\r\n", end == std::string::npos ? text.size() : end) != std::string::npos) {
        return std::nullopt;
    }
    const std::string digits = text.substr(first, end == std::string::npos ? std::string::npos : end - first);
    // At most nine digits keeps stoi within int range.
    if (digits.size() > 9) return std::nullopt;
    const int pid = std::stoi(digits);
    if (pid <= 0) return std::nullopt;
    return pid;
}

Found readLock(const std::filesystem::path& file) {
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_NONBLOCK keeps the open of a FIFO
    // from waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return NoLock{};
        if (errno == ELOOP) return notALock(file, "is a symbolic link, not a lock file");
        return notALock(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notALock(file, "is " + kindOfFile(st.st_mode) + ", not a lock file");
    }
    // One read of at most 64 bytes; a lock is 11.
    char buffer[64];
    ssize_t n = 0;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0) return notALock(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (n == 0) return notALock(file, "is empty, where a lock holds the process id of its owner");
    if (const auto pid = ownerOf(std::string(buffer, static_cast<std::size_t>(n)))) return *pid;
    return notALock(file, "holds no process id, so it is not a lock of the terminal programs");
}

// Signal 0 only checks the process. EPERM means it exists but belongs to another user.
bool alive(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path SerialLockFile::fileFor(const std::string& device, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(device, ec);
    if (ec) real = device;
    std::string name = real.string();
    // Example: /dev/serial/by-id/usb-... resolving to /dev/ttyUSB0 gives LCK..ttyUSB0, and
    // /dev/pts/3 gives LCK..pts_3.
    if (name.rfind("/dev/", 0) == 0) name = name.substr(5);
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return folder / ("LCK.." + name);
}

Result<SerialLockFile, LockRefusal> SerialLockFile::take(const std::string& device,
                                                         const std::filesystem::path& folder) {
    const std::filesystem::path file = fileFor(device, folder);
    const int self = static_cast<int>(::getpid());
    char text[16];
    // Ten columns and a line end make the 11 bytes written below.
    std::snprintf(text, sizeof text, "%10d\n", self);
    // The process id in the temporary name keeps two programs taking the same lock from writing
    // one file.
    const std::filesystem::path temp = file.string() + "." + std::to_string(self) + ".tmp";
    const auto refusal = [&](const Found& found) -> Result<SerialLockFile, LockRefusal> {
        if (const auto* problem = std::get_if<std::string>(&found)) return failure(LockRefusal{{}, *problem});
        const int owner = std::holds_alternative<int>(found) ? std::get<int>(found) : 0;
        return failure(LockRefusal{DeviceUser{programName(owner), owner}, {}});
    };
    // A second pass covers a lock that appeared between the read and the link.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Found found = readLock(file);
        if (std::holds_alternative<std::string>(found)) return refusal(found);
        if (const auto* owner = std::get_if<int>(&found); owner != nullptr && *owner != self) {
            if (alive(*owner)) return refusal(found);
            ::unlink(file.c_str());  // left behind by a process that has ended
        }
        // Written whole under another name, then linked in: no one reads half a lock.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return SerialLockFile({});  // no writable lock folder: no lock
        const bool written = ::write(fd, text, 11) == 11;
        ::close(fd);
        // link fails when the lock file already exists, so of two programs racing for it only one
        // takes it.
        const bool linked = written && ::link(temp.c_str(), file.c_str()) == 0;
        ::unlink(temp.c_str());
        if (linked) return SerialLockFile(file);
        if (!written) return SerialLockFile({});
    }
    return refusal(readLock(file));
}

// The moved-from object is left empty, so only one object ever unlinks the file.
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

/*
 * Replaces a file atomically by writing a locked temporary file beside it, flushing it, and
 * renaming it over the target. begin checks the target through writeTargetOf, removes temporary
 * files left in that folder by ended writers, then creates its own temporary file, named with the
 * process id, and sets its permission bits. append writes bytes and records the first errno;
 * commit flushes, closes and renames, syncs the folder, and calls the test step hook between
 * stages. The destructor closes and unlinks a temporary file that was never renamed.
 */
#include "FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "FileRule.h"

namespace platform {
namespace {

// Set only by tests; while it is null, step does nothing.
void (*g_stepHook)(const char*) = nullptr;

void step(const char* name) {
    if (g_stepHook != nullptr) g_stepHook(name);
}

// Our temporary files are named ".<target>.zolvane-<process id>-XXXXXX", so one left by
// a killed run can be told from anyone else's file.
constexpr const char* kTempMark = ".zolvane-";

// Returns the process id written in a temporary file's name, or 0 when the name does not match.
// The name must start with '.', and after the last mark come digits, a dash and exactly six
// characters, e.g. a tail of "4321-Ab3xYz" gives 4321.
int writerOf(const std::string& name) {
    if (name.empty() || name[0] != '.') return 0;
    const auto mark = name.rfind(kTempMark);
    if (mark == std::string::npos) return 0;
    const std::string rest = name.substr(mark + std::strlen(kTempMark));
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 6) return 0;
    if (rest.substr(0, dash).find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(rest.c_str());
}

// Signal 0 only checks that the process exists; EPERM means it exists but belongs to another user.
bool alive(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files that writers which have ended left in `folder`. A writer
// holds a lock on its temporary file while it lives, so a process id used again by
// another program never makes a live writer's file go.
void removeLeftovers(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int self = static_cast<int>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const int writer = writerOf(name);
        if (writer <= 0 || writer == self || alive(writer)) continue;
        // O_NOFOLLOW and O_NONBLOCK keep a link or FIFO with a matching name from being followed
        // or waited on; only a regular file is removed.
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        // The non-blocking lock fails while a live writer holds it, which covers a process id that
        // was reused.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

void setReplaceStepHook(void (*hook)(const char*)) { g_stepHook = hook; }

// Retries on EINTR and carries on after short writes; a write that returns 0 is reported as EIO.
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

Result<FileReplacement> FileReplacement::begin(const std::filesystem::path& target, std::optional<mode_t> mode) {
    auto checked = writeTargetOf(target);
    if (!checked) return failure(checked.error());
    const std::filesystem::path folder = folderOf(checked->path);
    removeLeftovers(folder);
    const std::string pattern =
        (folder / ("." + checked->path.filename().string() + kTempMark + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    // mkostemp replaces the six X characters in place, so it needs a writable copy of the pattern
    // that ends with a null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot write " + target.string() + ": " + std::strerror(errno));
    // Built before flock and fchmod, so that a failure below still closes and unlinks the
    // temporary file through the destructor.
    FileReplacement replacement(target, checked->path, name.data(), fd);
    // Held until the file is closed: a writer that lives keeps its temporary file.
    ::flock(fd, LOCK_EX);
    // Without `mode`, the bits come from writeTargetOf: those of the replaced file, or 0644 for a
    // new one.
    if (::fchmod(fd, mode.value_or(checked->mode)) != 0) {
        const int error = errno;
        return failure("cannot write " + target.string() + ": " + std::strerror(error));
    }
    return replacement;
}

FileReplacement::FileReplacement(std::filesystem::path asked, std::filesystem::path target, std::string temp, int fd)
    : asked_(std::move(asked)), target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

// The moved-from object is left with an empty name and fd -1, so its destructor neither closes nor
// unlinks anything.
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : asked_(std::move(other.asked_)),
      target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, {})),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_) {}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

Result<void> FileReplacement::failed(int error) {
    // Only the first error is kept; every later call reports it again, whatever it is passed.
    if (error_ == 0) error_ = error;
    return failure("cannot write " + asked_.string() + ": " + std::strerror(error_));
}

Result<void> FileReplacement::append(std::span<const std::uint8_t> bytes) {
    // fd_ is -1 after a commit, which makes any further call fail here with EBADF.
    if (error_ != 0 || fd_ < 0) return failed(error_ != 0 ? error_ : EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Result<void> FileReplacement::commit() {
    if (error_ != 0 || fd_ < 0) return failed(error_ != 0 ? error_ : EBADF);
    if (::fsync(fd_) != 0) return failed(errno);
    step("temporary written");
    // fd_ becomes -1 before close returns, so the destructor cannot close it a second time even
    // when close fails.
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0) return failed(errno);
    step("temporary closed");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return failed(errno);
    // Cleared once the rename succeeds, so the destructor does not unlink what is now the target.
    temp_.clear();
    step("renamed");
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not fail the commit, because the target already
    // holds the new bytes.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Result<void> replaceFileWhole(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                              std::optional<mode_t> mode) {
    auto replacement = FileReplacement::begin(target, mode);
    if (!replacement) return failure(replacement.error());
    // On any failure, the replacement's destructor removes the temporary file and the target stays
    // as it was.
    if (auto appended = replacement->append(bytes); !appended) return appended;
    return replacement->commit();
}

}  // namespace platform

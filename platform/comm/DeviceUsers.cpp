#include "DeviceUsers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::comm {
namespace {

// At most this many threads look through /proc, one for every so many processes.
constexpr std::size_t kWalkThreads = 4;
constexpr std::size_t kProcessesPerThread = 64;

// The index of pseudo-terminal /dev/pts/N, or -1 for another device.
int ptyIndex(const std::filesystem::path& real) {
    if (real.parent_path() != "/dev/pts") return -1;
    const std::string name = real.filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(name.c_str());
}

// True when descriptor `fd` of the process is the master side of pseudo-terminal `index`.
bool holdsMaster(int procDir, const char* pid, const char* fd, int index) {
    const std::string name = std::string(pid) + "/fdinfo/" + fd;
    const int info = ::openat(procDir, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (info < 0) return false;
    char text[512];
    const ssize_t n = ::read(info, text, sizeof text - 1);
    ::close(info);
    if (n <= 0) return false;
    text[n] = '\0';
    const char* line = std::strstr(text, "tty-index:");
    return line != nullptr && std::atoi(line + 10) == index;
}

// What one process has open of the device: the device itself, and the master side of it.
struct Holding {
    bool device = false;
    bool master = false;
};

// Looks through the descriptors of one process. Each descriptor's link text is read (a
// string, no look-up of the file); only one whose name ends like the device's is checked
// with a stat, so the walk costs little per process.
Holding holdingOf(int procDir, const char* pid, const std::string& deviceName, dev_t wanted, int pty) {
    Holding holding;
    const std::string fdPath = std::string(pid) + "/fd";
    const int fdDir = ::openat(procDir, fdPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDir < 0) return holding;
    DIR* fds = ::fdopendir(fdDir);
    if (fds == nullptr) {
        ::close(fdDir);
        return holding;
    }
    char link[256];
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.') continue;
        const ssize_t n = ::readlinkat(fdDir, entry->d_name, link, sizeof link - 1);
        if (n <= 0) continue;
        const std::string_view target(link, static_cast<std::size_t>(n));
        if (pty >= 0 && (target == "/dev/ptmx" || target == "/dev/pts/ptmx")) {
            if (holdsMaster(procDir, pid, entry->d_name, pty)) holding.master = true;
            continue;
        }
        if (!target.ends_with(deviceName)) continue;
        struct stat st {};
        if (::fstatat(fdDir, entry->d_name, &st, 0) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == wanted) {
            holding.device = true;
        }
    }
    ::closedir(fds);
    return holding;
}

}  // namespace

std::string programName(int pid, const std::filesystem::path& proc) {
    std::ifstream comm(proc / std::to_string(pid) / "comm");
    std::string name;
    if (!std::getline(comm, name)) return {};
    return name;
}

std::vector<DeviceUser> otherUsersOf(const std::string& device, const std::filesystem::path& proc) {
    std::vector<DeviceUser> users;
    struct stat wanted {};
    if (::stat(device.c_str(), &wanted) != 0 || !S_ISCHR(wanted.st_mode)) return users;
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(device, ec);
    const std::string deviceName = "/" + (ec ? std::filesystem::path(device) : real).filename().string();
    const int pty = ec ? -1 : ptyIndex(real);
    const int self = static_cast<int>(::getpid());
    const uid_t me = ::geteuid();
    DIR* processes = ::opendir(proc.c_str());
    if (processes == nullptr) return users;
    const int procDir = ::dirfd(processes);
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(processes)) {
        const char* pidText = entry->d_name;
        if (pidText[0] < '1' || pidText[0] > '9' || std::strspn(pidText, "0123456789") != std::strlen(pidText))
            continue;
        if (std::atoi(pidText) == self) continue;
        // Only root sees the descriptors of other users' processes.
        struct stat owner {};
        if (me != 0 && (::fstatat(procDir, pidText, &owner, 0) != 0 || owner.st_uid != me)) continue;
        candidates.emplace_back(pidText);
    }
    // The processes are looked through by a few threads at once: most of the time goes
    // to the kernel's answers for each process, which do not wait on one another.
    std::mutex found;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < candidates.size(); i = next++) {
            const Holding holding = holdingOf(procDir, candidates[i].c_str(), deviceName, wanted.st_rdev, pty);
            if (!holding.device || holding.master) continue;
            const int pid = std::atoi(candidates[i].c_str());
            DeviceUser user{programName(pid, proc), pid};
            const std::lock_guard lock(found);
            users.push_back(std::move(user));
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t threads = std::min<std::size_t>(kWalkThreads, 1 + candidates.size() / kProcessesPerThread);
    try {
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to spare: the ones that started, and this one, do all the work.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    ::closedir(processes);
    std::sort(users.begin(), users.end(), [](const DeviceUser& a, const DeviceUser& b) { return a.pid < b.pid; });
    return users;
}

std::string describe(const std::vector<DeviceUser>& users) {
    std::string text;
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (i > 0) text += i + 1 == users.size() ? " and " : ", ";
        const std::string process = "process " + std::to_string(users[i].pid);
        text += users[i].program.empty() ? process : users[i].program + " (" + process + ")";
    }
    return text;
}

}  // namespace platform::comm

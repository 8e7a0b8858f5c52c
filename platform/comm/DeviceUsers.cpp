#include "DeviceUsers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace platform::comm {
namespace {

// The index of pseudo-terminal /dev/pts/N, or -1 for another device.
int ptyIndex(const std::filesystem::path& device) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(device, ec);
    if (ec || real.parent_path() != "/dev/pts") return -1;
    const std::string name = real.filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(name.c_str());
}

// True when descriptor `fd` of the process is the master side of pseudo-terminal `index`.
bool holdsMaster(const std::filesystem::path& processDir, const std::string& fd, int index) {
    std::ifstream info(processDir / "fdinfo" / fd);
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("tty-index:", 0) == 0) return std::atoi(line.c_str() + 10) == index;
    }
    return false;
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
    const int pty = ptyIndex(device);
    const int self = static_cast<int>(::getpid());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(proc, ec)) {
        const std::string pidText = entry.path().filename().string();
        if (pidText.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::atoi(pidText.c_str());
        if (pid == self) continue;
        bool opened = false;
        bool master = false;
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(entry.path() / "fd", fdError)) {
            struct stat st {};
            if (::stat(fd.path().c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
            if (st.st_rdev == wanted.st_rdev) opened = true;
            if (pty >= 0 && holdsMaster(entry.path(), fd.path().filename().string(), pty)) master = true;
        }
        if (opened && !master) users.push_back({programName(pid, proc), pid});
    }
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

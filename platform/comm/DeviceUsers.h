#pragma once
// Which other programs have a terminal device open, from /proc: a terminal program or a
// `cat` reading the port would take the controller's replies. The program that serves a
// pseudo-terminal (it holds the terminal's master side, as jukebox-sim does) is the
// device itself and does not count.

#include <filesystem>
#include <string>
#include <vector>

namespace platform::comm {

struct DeviceUser {
    std::string program;  // the process's name
    int pid = 0;
    friend bool operator==(const DeviceUser&, const DeviceUser&) = default;
};

// Other processes than this one that have `device` open (those whose descriptors this
// user may see: all for root, else this user's own), in ascending process id. Each
// descriptor's link is read as text and only one that names a file of the device's name
// is looked up, by a few threads at once, so a machine with hundreds of processes is
// looked through in milliseconds.
std::vector<DeviceUser> otherUsersOf(const std::string& device, const std::filesystem::path& proc = "/proc");

// The name of process `pid`; empty when it cannot be read.
std::string programName(int pid, const std::filesystem::path& proc = "/proc");

// "minicom (process 1234)", "cat (process 7) and screen (process 9)"; "process 5" when
// the name is not known.
std::string describe(const std::vector<DeviceUser>& users);

}  // namespace platform::comm

#pragma once
// What to tell a technician whose user may not open a serial device: the advice follows
// from the device's owner, group and mode and from the user's groups, so a member of the
// device's group is not told to join it, and a device only its owner may open is named
// as such.

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform::comm {

struct DeviceAccess {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string ownerName;  // "root"
    std::string groupName;  // "dialout"
};

struct UserAccess {
    uid_t uid = 0;
    std::vector<gid_t> sessionGroups;     // the groups this program runs with
    std::vector<gid_t> configuredGroups;  // the groups the system gives the user at the next log-in
};

// The advice after "no permission: ".
std::string noPermissionAdvice(const DeviceAccess& device, const UserAccess& user);

// The same for `path` and the user running this program; empty when the device cannot
// be looked at.
std::string noPermissionAdviceFor(const std::string& path);

// "crw-rw----".
std::string modeText(mode_t mode);

}  // namespace platform::comm

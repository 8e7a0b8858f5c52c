#pragma once
// Why this user may not open a serial device, and what helps: read from the device's
// owner, group and mode and from the user's groups, both as the group database lists them
// and as this session has them (a user added to a group gets it only at the next login).

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::comm {

struct DeviceAccess {
    std::string user;   // this process's user
    std::string owner;  // the device's owner
    std::string group;  // the device's group
    mode_t mode = 0;    // the device's type and permission bits, as stat gives them
    bool isOwner = false;
    bool groupInSession = false;  // this process has the device's group
    bool groupListed = false;     // the group database lists the user in the device's group
};

// What the system says about `path` and this process; nothing when the device cannot be
// looked at.
std::optional<DeviceAccess> readDeviceAccess(const std::string& path);

// The cause and the remedy, as one sentence that follows "no permission: ".
std::string permissionAdvice(const DeviceAccess& access);

// "crw-rw----", as ls shows the mode.
std::string modeText(mode_t mode);

}  // namespace platform::comm

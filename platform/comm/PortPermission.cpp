/*
 * Explains why this user may not open a device. readDeviceAccess reduces the device and the user
 * to names, the mode and three booleans. permissionAdvice tests them in a fixed order: owner
 * without read and write, group without read and write, group already in the session, group listed
 * only in the database, and otherwise not a member. Each case gives a different remedy. Names fall
 * back to "user N" or "group N" when the database has no entry.
 */
#include "PortPermission.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace platform::comm {
namespace {

std::string userName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid)) return entry->pw_name;
    return "user " + std::to_string(uid);
}

std::string groupName(gid_t gid) {
    if (const group* entry = ::getgrgid(gid)) return entry->gr_name;
    return "group " + std::to_string(gid);
}

// The effective group is checked first, then the supplementary groups. Only the first `got`
// entries filled by the second call are searched.
bool sessionHasGroup(gid_t gid) {
    if (::getegid() == gid) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The groups the database gives the user at login (primary group and memberships).
bool databaseListsGroup(uid_t uid, gid_t gid) {
    // A user missing from the database counts as not listed.
    const passwd* entry = ::getpwuid(uid);
    if (entry == nullptr) return false;
    // The primary group counts as listed without consulting the group list.
    if (entry->pw_gid == gid) return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // When 64 entries are too few, getgrouplist returns -1 and sets count to the size needed; a
    // second failure gives false.
    if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) return false;
    }
    return std::find(groups.begin(), groups.begin() + count, gid) != groups.begin() + count;
}

}  // namespace

std::optional<DeviceAccess> readDeviceAccess(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const uid_t uid = ::geteuid();
    DeviceAccess access;
    access.user = userName(uid);
    access.owner = userName(st.st_uid);
    access.group = groupName(st.st_gid);
    access.mode = st.st_mode;
    access.isOwner = st.st_uid == uid;
    access.groupInSession = sessionHasGroup(st.st_gid);
    access.groupListed = databaseListsGroup(uid, st.st_gid);
    return access;
}

std::string modeText(mode_t mode) {
    // Type letters 'c', 'd' and 'l'; any other type, a block device included, shows '-'.
    std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : S_ISLNK(mode) ? "l" : "-";
    const char* letters = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) != 0 ? letters[bit] : '-';
    return text;
}

std::string permissionAdvice(const DeviceAccess& a) {
    const std::string shown = "(" + modeText(a.mode) + " " + a.owner + " " + a.group + ")";
    constexpr mode_t kReadWrite = S_IRUSR | S_IWUSR;
    const bool ownerMay = (a.mode & kReadWrite) == kReadWrite;
    const bool groupMay = (a.mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    // Checked first: for the owner, group membership is irrelevant.
    if (a.isOwner && !ownerMay) {
        return "the device is not readable and writable even for its owner " + a.user + " " + shown +
               ": sudo chmod u+rw on it, or ask the administrator";
    }
    // Without group read and write, joining the group cannot help, so the remedy is to change the
    // device's group and mode.
    if (!groupMay) {
        return "only its owner " + a.owner + " may use the device " + shown +
               ", so joining a group does not help: give the port to group dialout with a udev rule "
               "(MODE=\"0660\", GROUP=\"dialout\"), or ask the administrator";
    }
    // The group grants access and this session has it, so the refusal comes from elsewhere.
    if (a.groupInSession) {
        return "the user " + a.user + " is in the device's group " + a.group + " " + shown +
               " and is still refused: an access control list or a security module (AppArmor, SELinux) may "
               "refuse it; ask the administrator";
    }
    // Listed in the database but missing from the session: a new login picks the group up.
    if (a.groupListed) {
        return "the user " + a.user + " was added to the device's group " + a.group + " " + shown +
               " after this session began: log out and in again (or run: newgrp " + a.group + ")";
    }
    // The remaining case: the group grants access and the user is not in it.
    return "the user " + a.user + " is not in the device's group " + a.group + " " + shown + ": sudo usermod -aG " +
           a.group + " " + a.user + ", then log out and in again";
}

}  // namespace platform::comm

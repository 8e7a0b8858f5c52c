/*
 * Explains a refused device open. noPermissionAdviceFor gathers the device's owner, group and mode
 * through stat, and the user's session and configured groups from the system. noPermissionAdvice
 * then chooses one of four messages from those structs alone, so it can be driven with values
 * built by hand. Owner and group names fall back to the numeric id when the database has no entry.
 */
#include "PermissionAdvice.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform::comm {
namespace {

bool contains(const std::vector<gid_t>& groups, gid_t group) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string userName(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

std::string groupName(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

}  // namespace

std::string modeText(mode_t mode) {
    // Type letter: 'c' for a character device, 'b' for a block device, '-' otherwise.
    std::string text = S_ISCHR(mode) ? "c" : S_ISBLK(mode) ? "b" : "-";
    const char letters[] = "rwxrwxrwx";
    // Bit 0 tests 0400 (owner read) and bit 8 tests 0001. Mode 020660 gives "crw-rw----".
    for (int bit = 0; bit < 9; ++bit) text += (mode & (0400u >> bit)) != 0 ? letters[bit] : '-';
    return text;
}

std::string noPermissionAdvice(const DeviceAccess& device, const UserAccess& user) {
    const std::string facts =
        " (owner " + device.ownerName + ", group " + device.groupName + ", " + modeText(device.mode) + ")";
    // A class counts only with both read and write; execute is ignored.
    const bool ownerMay = (device.mode & 0600) == 0600;
    const bool groupMay = (device.mode & 0060) == 0060;
    const bool othersMay = (device.mode & 0006) == 0006;
    // One class is chosen in the order the permission bits apply: owner, then group, then others.
    // A non-owner outside the group on a 0666 device is allowed through othersMay.
    const bool allowed = user.uid == device.owner                     ? ownerMay
                         : contains(user.sessionGroups, device.group) ? groupMay
                                                                      : othersMay;
    // The bits permit the open, yet it was refused, so the cause lies outside the mode.
    if (allowed) {
        return "its mode allows this user" + facts +
               ", but something else refuses (an access control list or a security module): ask the "
               "administrator";
    }
    // The group route is open to a non-owner. Configured groups tell "joined but not yet in this
    // session" apart from "not a member".
    if (user.uid != device.owner && groupMay) {
        if (contains(user.configuredGroups, device.group)) {
            return "the user was added to the group " + device.groupName + facts +
                   " after this session began: log out and in again (or start the program under: newgrp " +
                   device.groupName + ")";
        }
        return "only root and the members of the group " + device.groupName + " may open it" + facts +
               ": sudo usermod -aG " + device.groupName + " $USER, then log out and in again";
    }
    // Reached when the group bits lack read and write, or when the user is the device's owner.
    return "only its owner " + device.ownerName + " may open it" + facts +
           ": ask the administrator to give the group " + device.groupName +
           " read and write access (for example with a udev rule), or run as " + device.ownerName;
}

std::string noPermissionAdviceFor(const std::string& path) {
    struct stat st {};
    // Empty advice when stat fails; the caller then falls back to its own text.
    if (::stat(path.c_str(), &st) != 0) return {};
    DeviceAccess device{st.st_uid, st.st_gid, st.st_mode, userName(st.st_uid), groupName(st.st_gid)};
    UserAccess user;
    user.uid = ::geteuid();
    // The effective group is added by hand because getgroups may leave it out.
    user.sessionGroups.push_back(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, groups.data());
        // A failing second getgroups call returns -1, which clamps to an empty list.
        groups.resize(static_cast<std::size_t>(std::max(got, 0)));
        user.sessionGroups.insert(user.sessionGroups.end(), groups.begin(), groups.end());
    }
    // Without a passwd entry, configuredGroups stays empty, so the "added after this session
    // began" advice cannot be chosen.
    if (const passwd* entry = ::getpwuid(user.uid)) {
        int size = 64;
        std::vector<gid_t> groups(static_cast<std::size_t>(size));
        // When 64 entries are too few, getgrouplist returns -1 and sets size to the count needed;
        // the buffer is grown and the call repeated.
        if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &size) < 0) {
            groups.resize(static_cast<std::size_t>(size));
            ::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &size);
        }
        groups.resize(static_cast<std::size_t>(std::max(size, 0)));
        user.configuredGroups = std::move(groups);
    }
    return noPermissionAdvice(device, user);
}

}  // namespace platform::comm

// The permission message looks at the device and the user before it advises: the group
// that gives access, a membership this session does not have yet, a port only its owner
// may use, and a refusal that no group explains.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/comm/OpenResult.h"
#include "platform/comm/PortPermission.h"

namespace platform::comm {
namespace {

struct AdviceCase {
    const char* name;
    // Going by the cases, the last three flags say whether the user owns the device, is in its
    // group in this session, and is configured as a member; the owner case sets all three.
    DeviceAccess access;
    const char* advice;
};

TEST(PortPermission, AdviceFollowsTheDeviceAndTheUser) {
    // The same memberships give different advice by mode: with 0600 a member is pointed to a udev
    // rule, with 0660 to an access control list or security module.
    const AdviceCase cases[] = {
        {"not in the group",
         {"tech", "root", "dialout", S_IFCHR | 0660, false, false, false},
         "the user tech is not in the device's group dialout (crw-rw---- root dialout): sudo usermod -aG dialout "
         "tech, then log out and in again"},
        {"added, not yet logged in again",
         {"tech", "root", "dialout", S_IFCHR | 0660, false, false, true},
         "the user tech was added to the device's group dialout (crw-rw---- root dialout) after this session "
         "began: log out and in again (or run: newgrp dialout)"},
        {"member, but the port is the owner's alone",
         {"tech", "root", "dialout", S_IFCHR | 0600, false, true, true},
         "only its owner root may use the device (crw------- root dialout), so joining a group does not help: give "
         "the port to group dialout with a udev rule (MODE=\"0660\", GROUP=\"dialout\"), or ask the administrator"},
        {"a group of its own",
         {"tech", "root", "uucp", S_IFCHR | 0660, false, false, false},
         "the user tech is not in the device's group uucp (crw-rw---- root uucp): sudo usermod -aG uucp tech, then "
         "log out and in again"},
        {"member and still refused",
         {"tech", "root", "dialout", S_IFCHR | 0660, false, true, true},
         "the user tech is in the device's group dialout (crw-rw---- root dialout) and is still refused: an access "
         "control list or a security module (AppArmor, SELinux) may refuse it; ask the administrator"},
        {"owner without rights",
         {"tech", "tech", "tech", S_IFCHR | 0440, true, true, true},
         "the device is not readable and writable even for its owner tech (cr--r----- tech tech): sudo chmod u+rw "
         "on it, or ask the administrator"},
    };
    for (const AdviceCase& c : cases) {
        EXPECT_EQ(permissionAdvice(c.access), c.advice) << c.name;
    }
}

// The open error reads the device it names: a node made here, readable only by its owner.
TEST(PortPermission, OpenErrorReadsTheDevicesOwnerGroupAndMode) {
    std::random_device random;
    // A random name keeps parallel runs from sharing the file; it is a plain file, so its mode
    // text starts with - rather than c.
    const auto node = std::filesystem::temp_directory_path() / ("zolvane-perm-" + std::to_string(random()));
    std::ofstream(node).put('x');
    ::chmod(node.c_str(), 0600);
    const auto access = readDeviceAccess(node.string());
    ASSERT_TRUE(access);
    EXPECT_TRUE(access->isOwner);
    EXPECT_EQ(modeText(access->mode), "-rw-------");
    // EACCES is passed in, not provoked; the error still reads the node's owner, group and mode,
    // and its advice must match permissionAdvice of what readDeviceAccess saw.
    const OpenError error = openErrorForErrno(node.string(), EACCES);
    std::filesystem::remove(node);
    EXPECT_EQ(error.kind, OpenErrorKind::NoPermission);
    EXPECT_EQ(error.advice, permissionAdvice(*access));
    // The advice takes the owner-only form, naming the owner and the mode text -rw-------.
    EXPECT_NE(error.advice.find("only its owner " + access->owner + " may use the device (-rw------- "),
              std::string::npos)
        << error.advice;
}

}  // namespace
}  // namespace platform::comm

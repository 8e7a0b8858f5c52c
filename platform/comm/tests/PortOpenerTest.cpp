/*
 * Checks three things a port open depends on. openErrorForErrno turns an errno and a device path
 * into a kind and a message. noPermissionAdvice turns the device's owner, group and mode, together
 * with the user's groups, into one line of advice. openPort chooses how to open by the name:
 * device paths go to the terminal port, names of the form scheme:rest go to the opener registered
 * for that scheme with the rest, and anything else is refused as UnknownName. Schemes are
 * registered for the whole process, so each test unregisters its own scheme right after use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "PtyMaster.h"
#include "platform/comm/PermissionAdvice.h"
#include "platform/comm/PortOpener.h"
#include "platform/comm/VirtualWire.h"

namespace platform::comm {
namespace {

struct ErrnoCase {
    int error;
    OpenErrorKind kind;
    const char* message;
};

// Some errors share a result: ENOENT and ENXIO give one kind and message, and so do EACCES and
// EPERM.
TEST(OpenError, EachFailureNamesTheDeviceAndWhatToDo) {
    const ErrnoCase cases[] = {
        {ENOENT, OpenErrorKind::DoesNotExist, "device /dev/ttyUSB0 does not exist: is the adapter plugged in?"},
        {ENXIO, OpenErrorKind::DoesNotExist, "device /dev/ttyUSB0 does not exist: is the adapter plugged in?"},
        {EBUSY, OpenErrorKind::InUse, "device /dev/ttyUSB0 is in use by another program or line"},
        // A device that cannot be looked at gets the general rule.
        {EACCES, OpenErrorKind::NoPermission,
         "device /dev/ttyUSB0_not_here: no permission: root and the members of the device's group (usually "
         "dialout) may open it"},
        {EPERM, OpenErrorKind::NoPermission,
         "device /dev/ttyUSB0_not_here: no permission: root and the members of the device's group (usually "
         "dialout) may open it"},
        {ENOTTY, OpenErrorKind::NotSerialPort, "device /dev/ttyUSB0 is not a serial port"},
        {EIO, OpenErrorKind::Failed, "cannot open device /dev/ttyUSB0: Input/output error"},
    };
    for (const ErrnoCase& c : cases) {
        const bool permission = c.kind == OpenErrorKind::NoPermission;
        // Permission cases use a path that does not exist, so the message falls back to the
        // general rule instead of depending on how this machine's own device is set up.
        const OpenError error = openErrorForErrno(permission ? "/dev/ttyUSB0_not_here" : "/dev/ttyUSB0", c.error);
        EXPECT_EQ(error.kind, c.kind) << c.message;
        EXPECT_EQ(error.message, c.message);
    }
}

// Going by the cases, session holds the groups the running process has and configured holds the
// groups the user is given; kDialout in configured but not in session is the case where the user
// was added but has not logged in again.
struct PermissionCase {
    const char* name;
    mode_t mode;
    uid_t user;
    std::vector<gid_t> session;
    std::vector<gid_t> configured;
    const char* advice;
};

// The advice follows from the device and the user's groups: a member of dialout whose
// port only root may use is not told to join dialout.
TEST(OpenError, ThePermissionAdviceLooksAtTheGroupsAndTheDevicesOwnerAndMode) {
    // Any group id works here, as long as the device's group and the users' groups use the same
    // one.
    constexpr gid_t kDialout = 20;
    const DeviceAccess device{0, kDialout, S_IFCHR | 0660, "root", "dialout"};
    const PermissionCase cases[] = {
        {"not a member",
         0660,
         1000,
         {1000},
         {1000},
         "only root and the members of the group dialout may open it (owner root, group dialout, crw-rw----): "
         "sudo usermod -aG dialout $USER, then log out and in again"},
        {"added, not logged in again",
         0660,
         1000,
         {1000},
         {1000, kDialout},
         "the user was added to the group dialout (owner root, group dialout, crw-rw----) after this session "
         "began: log out and in again (or start the program under: newgrp dialout)"},
        {"a member of a root-only port",
         0600,
         1000,
         {1000, kDialout},
         {1000, kDialout},
         "only its owner root may open it (owner root, group dialout, crw-------): ask the administrator to give "
         "the group dialout read and write access (for example with a udev rule), or run as root"},
        {"a member whose group may only read",
         0640,
         1000,
         {kDialout},
         {kDialout},
         "only its owner root may open it (owner root, group dialout, crw-r-----): ask the administrator to give "
         "the group dialout read and write access (for example with a udev rule), or run as root"},
        {"allowed by the mode",
         0660,
         1000,
         {kDialout},
         {kDialout},
         "its mode allows this user (owner root, group dialout, crw-rw----), but something else refuses (an "
         "access control list or a security module): ask the administrator"},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceAccess shown = device;
        // Only the permission bits change per case; S_IFCHR stays so the mode text starts with c,
        // as 0640 gives crw-r-----.
        shown.mode = S_IFCHR | c.mode;
        EXPECT_EQ(noPermissionAdvice(shown, {c.user, c.session, c.configured}), c.advice);
    }
}

TEST(PortOpener, DevicePathsOpenTheTerminal) {
    test::PtyMaster master;
    OpenResult opened = openPort(master.slavePath());
    ASSERT_TRUE(opened) << opened.error().message;
    // opened still holds the slave, so a second open of the same path is refused as InUse.
    EXPECT_EQ(openPort(master.slavePath()).error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(openPort("/dev/ttyUSB_not_here").error().kind, OpenErrorKind::DoesNotExist);
}

TEST(PortOpener, RegisteredSchemeOpensWithTheRestOfTheName) {
    std::string asked;
    std::unique_ptr<VirtualWireEnd> deviceEnd;
    // The opener captures asked and deviceEnd by reference and keeps the far end of the wire, so
    // the byte written to the returned port can be counted there.
    registerScheme("wiretest", [&](const std::string& rest) -> OpenResult {
        asked = rest;
        auto wire = makeVirtualWire();
        deviceEnd = std::move(wire.second);
        return std::move(wire.first);
    });
    OpenResult opened = openPort("wiretest:controller:2");
    // Unregistered right after the open so no other test finds the scheme; the port already opened
    // stays usable.
    unregisterScheme("wiretest");
    ASSERT_TRUE(opened);
    EXPECT_EQ(asked, "controller:2");
    const std::vector<std::uint8_t> ping{'p'};
    EXPECT_EQ(opened.value()->write(ping), 1U);
    EXPECT_EQ(deviceEnd->bytesWaiting(), 1U);

    // Once unregistered, the same scheme is an unknown name, and the message quotes the scheme
    // with its colon.
    const OpenResult gone = openPort("wiretest:controller");
    EXPECT_EQ(gone.error().kind, OpenErrorKind::UnknownName);
    EXPECT_EQ(gone.error().message,
              "port wiretest:controller: ports of the kind \"wiretest:\" are not available in this program");
}

TEST(PortOpener, SchemeOpenerFailuresPassThrough) {
    registerScheme("failing", [](const std::string&) {
        return openFailure(OpenErrorKind::InUse, "the simulated controller is already attached");
    });
    const OpenResult result = openPort("failing:x");
    unregisterScheme("failing");
    // The opener's own error comes back unchanged, not rewritten in the device-path form.
    EXPECT_EQ(result.error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(result.error().message, "the simulated controller is already attached");
}

TEST(PortOpener, OtherNamesAreNotPortNames) {
    // Each is refused as UnknownName: a bare name, an empty name, a relative path, an empty scheme
    // and a scheme with a space.
    for (const char* name : {"COM1", "", "ttyUSB0", "dev/ttyS0", ":x", "a b:c"}) {
        const OpenResult result = openPort(name);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.error().kind, OpenErrorKind::UnknownName) << name;
    }
    EXPECT_EQ(openPort("COM1").error().message, "\"COM1\" is not a port name: give a device path such as /dev/ttyUSB0");
}

}  // namespace
}  // namespace platform::comm

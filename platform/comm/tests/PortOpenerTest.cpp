#include <gtest/gtest.h>

#include <cerrno>

#include "PtyMaster.h"
#include "platform/comm/PortOpener.h"
#include "platform/comm/VirtualWire.h"

namespace platform::comm {
namespace {

struct ErrnoCase {
    int error;
    OpenErrorKind kind;
    const char* message;
};

TEST(OpenError, EachFailureNamesTheDeviceAndWhatToDo) {
    const ErrnoCase cases[] = {
        {ENOENT, OpenErrorKind::DoesNotExist, "device /dev/ttyUSB0 does not exist: is the adapter plugged in?"},
        {ENXIO, OpenErrorKind::DoesNotExist, "device /dev/ttyUSB0 does not exist: is the adapter plugged in?"},
        {EBUSY, OpenErrorKind::InUse, "device /dev/ttyUSB0 is in use by another program or line"},
        {ENOTTY, OpenErrorKind::NotSerialPort, "device /dev/ttyUSB0 is not a serial port"},
        {EIO, OpenErrorKind::Failed, "cannot open device /dev/ttyUSB0: Input/output error"},
    };
    for (const ErrnoCase& c : cases) {
        const OpenError error = openErrorForErrno("/dev/ttyUSB0", c.error);
        EXPECT_EQ(error.kind, c.kind) << c.message;
        EXPECT_EQ(error.message, c.message);
    }
}

// A device that cannot be looked at (gone since the open failed) gets the usual remedy.
TEST(OpenError, NoPermissionOnADeviceThatCannotBeLookedAtGivesTheUsualRemedy) {
    for (const int error : {EACCES, EPERM}) {
        const OpenError open = openErrorForErrno("/nonexistent-zolvane/ttyUSB0", error);
        EXPECT_EQ(open.kind, OpenErrorKind::NoPermission);
        EXPECT_EQ(open.message,
                  "device /nonexistent-zolvane/ttyUSB0: no permission: the user may not open it: usually the port's "
                  "group (dialout) gives access (sudo usermod -aG dialout $USER, then log out and in again)");
        EXPECT_EQ(open.message, "device /nonexistent-zolvane/ttyUSB0: no permission: " + open.advice);
    }
}

TEST(PortOpener, DevicePathsOpenTheTerminal) {
    test::PtyMaster master;
    OpenResult opened = openPort(master.slavePath());
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(openPort(master.slavePath()).error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(openPort("/dev/ttyUSB_not_here").error().kind, OpenErrorKind::DoesNotExist);
}

TEST(PortOpener, RegisteredSchemeOpensWithTheRestOfTheName) {
    std::string asked;
    std::unique_ptr<VirtualWireEnd> deviceEnd;
    registerScheme("wiretest", [&](const std::string& rest) -> OpenResult {
        asked = rest;
        auto wire = makeVirtualWire();
        deviceEnd = std::move(wire.second);
        return std::move(wire.first);
    });
    OpenResult opened = openPort("wiretest:controller:2");
    unregisterScheme("wiretest");
    ASSERT_TRUE(opened);
    EXPECT_EQ(asked, "controller:2");
    const std::vector<std::uint8_t> ping{'p'};
    EXPECT_EQ(opened.value()->write(ping), 1U);
    EXPECT_EQ(deviceEnd->bytesWaiting(), 1U);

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
    EXPECT_EQ(result.error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(result.error().message, "the simulated controller is already attached");
}

TEST(PortOpener, OtherNamesAreNotPortNames) {
    for (const char* name : {"COM1", "", "ttyUSB0", "dev/ttyS0", ":x", "a b:c"}) {
        const OpenResult result = openPort(name);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.error().kind, OpenErrorKind::UnknownName) << name;
    }
    EXPECT_EQ(openPort("COM1").error().message, "\"COM1\" is not a port name: give a device path such as /dev/ttyUSB0");
}

}  // namespace
}  // namespace platform::comm

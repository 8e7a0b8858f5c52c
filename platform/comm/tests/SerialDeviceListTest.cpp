// The devices offered for COM1 to COM4: stable names first, then what exists.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/comm/SerialDeviceList.h"

namespace platform::comm {
namespace {

// Builds a /dev tree in a temporary folder and checks the order listSerialDevices returns. By-id
// links come first, then ttyACM and ttyUSB in name order, then ttyS0 and ttyS1. ttyS7, null and
// tty0 exist as files but are not listed.
TEST(SerialDeviceListTest, ByIdNamesFirstThenUsbAcmAndExistingBuiltInPorts) {
    std::random_device random;
    // A random suffix keeps repeated or parallel runs from sharing one folder.
    const auto dev = std::filesystem::temp_directory_path() / ("zolvane-dev-" + std::to_string(random()));
    std::filesystem::create_directories(dev / "serial" / "by-id");
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyACM0", "ttyS0", "ttyS1", "ttyS7", "null", "tty0"}) {
        // Writing one byte is enough to create each name as a file.
        std::ofstream(dev / name).put('x');
    }
    // The by-id link points at ttyUSB0, yet ttyUSB0 is still listed on its own as well.
    std::filesystem::create_symlink(dev / "ttyUSB0", dev / "serial" / "by-id" / "usb-Adapter_A1-if00-port0");

    const std::vector<std::string> expected = {
        (dev / "serial/by-id/usb-Adapter_A1-if00-port0").string(),
        (dev / "ttyACM0").string(),
        (dev / "ttyUSB0").string(),
        (dev / "ttyUSB1").string(),
        (dev / "ttyS0").string(),
        (dev / "ttyS1").string(),
    };
    EXPECT_EQ(listSerialDevices(dev), expected);
    // EXPECT_EQ does not abort, so the folder is removed even when the lists differ.
    std::filesystem::remove_all(dev);
}

TEST(SerialDeviceListTest, MissingFolderGivesNothing) {
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(listSerialDevices("/nonexistent-zolvane-dev").empty());
}

}  // namespace
}  // namespace platform::comm

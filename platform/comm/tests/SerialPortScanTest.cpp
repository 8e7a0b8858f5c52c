// The serial ports as sysfs shows them, on a made-up sysfs and /dev tree with the shapes
// the kernel gives: a built-in UART behind the serial-base port device, a reserved ttyS
// without a UART, a PCI UART past ttyS3, a USB adapter with its by-id link, an ACM
// device without a serial number, an AMBA UART, and terminals that are not ports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "PortTestSupport.h"
#include "PtyMaster.h"
#include "platform/comm/SerialDeviceList.h"
#include "platform/comm/SerialPortScan.h"
#include "platform/testing/TempFolder.h"

namespace platform::comm {
namespace {

namespace fs = std::filesystem;

class SerialPortScanTest : public ::testing::Test {
protected:
    SerialPortScanTest() {
        roots_ = {root_.path() / "sys", root_.path() / "dev", root_.path() / "proc"};
        fs::create_directories(roots_.sys / "class" / "tty");
        fs::create_directories(roots_.dev / "serial" / "by-id");
        fs::create_directories(roots_.proc);
    }

    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    }
    // sys/<from> becomes a link to sys/<to>, which is made.
    void link(const std::string& from, const std::string& to) {
        const fs::path target = roots_.sys / to;
        fs::create_directories(target);
        fs::create_directories((roots_.sys / from).parent_path());
        fs::create_symlink(fs::relative(target, (roots_.sys / from).parent_path()), roots_.sys / from);
    }
    // A device folder with its driver and subsystem.
    void device(const std::string& folder, const std::string& subsystem, const std::string& driver) {
        link(folder + "/subsystem", "bus/" + subsystem);
        if (!driver.empty()) link(folder + "/driver", "bus/" + subsystem + "/drivers/" + driver);
    }
    // A terminal in class/tty with its device, its UART type (empty: no type file) and
    // its node in /dev.
    void terminal(const std::string& name, const std::string& deviceFolder, const std::string& type, bool node = true) {
        fs::create_directories(roots_.sys / "class/tty" / name);
        if (!deviceFolder.empty()) link("class/tty/" + name + "/device", deviceFolder);
        if (!type.empty()) write(roots_.sys / "class/tty" / name / "type", type);
        if (node) std::ofstream(roots_.dev / name).put('x');
    }

    void buildMachine() {
        // ttyS0: a 16550A; newer kernels put serial-base devices between tty and pnp.
        device("devices/pnp0/00:00", "pnp", "serial");
        device("devices/pnp0/00:00/00:00:0", "serial-base", "ctrl");
        device("devices/pnp0/00:00/00:00:0/00:00:0.0", "serial-base", "port");
        terminal("ttyS0", "devices/pnp0/00:00/00:00:0/00:00:0.0", "4");
        // ttyS1 to ttyS3: names the 8250 driver reserves without hardware.
        device("devices/platform/serial8250", "platform", "serial8250");
        for (const char* name : {"ttyS1", "ttyS2", "ttyS3"}) terminal(name, "devices/platform/serial8250", "0");
        // ttyS4 and ttyS12: UARTs on a PCI card, the older layout without serial-base.
        device("devices/pci0000:00/0000:00:16.3", "pci", "serial");
        terminal("ttyS4", "devices/pci0000:00/0000:00:16.3", "4");
        terminal("ttyS12", "devices/pci0000:00/0000:00:16.3", "4");
        // ttyS5: in sysfs, but no node in /dev (a container without it).
        terminal("ttyS5", "devices/pci0000:00/0000:00:16.3", "4", false);
        // ttyUSB0: an FTDI adapter with its stable name.
        const std::string usb = "devices/pci0000:00/0000:00:14.0/usb1/1-2";
        device(usb, "usb", "usb");
        write(roots_.sys / usb / "idVendor", "0403");
        write(roots_.sys / usb / "idProduct", "6001");
        write(roots_.sys / usb / "serial", "A10KXYZ");
        write(roots_.sys / usb / "manufacturer", "FTDI");
        write(roots_.sys / usb / "product", "FT232R USB UART");
        device(usb + "/1-2:1.0", "usb", "ftdi_sio");
        device(usb + "/1-2:1.0/ttyUSB0", "usb-serial", "ftdi_sio");
        terminal("ttyUSB0", usb + "/1-2:1.0/ttyUSB0", "");
        fs::create_symlink("../../ttyUSB0", roots_.dev / "serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0");
        // ttyACM0: a CDC device that reports no serial number.
        const std::string acm = "devices/pci0000:00/0000:00:14.0/usb1/1-3";
        device(acm, "usb", "usb");
        write(roots_.sys / acm / "idVendor", "2341");
        write(roots_.sys / acm / "idProduct", "0043");
        device(acm + "/1-3:1.0", "usb", "cdc_acm");
        terminal("ttyACM0", acm + "/1-3:1.0", "");
        // ttyAMA0: the AMBA UART of a single-board computer.
        device("devices/platform/soc/fe201000.serial", "amba", "uart-pl011");
        terminal("ttyAMA0", "devices/platform/soc/fe201000.serial", "83");
        // Terminals that are no ports: a virtual console and the multiplexer.
        terminal("tty0", "", "");
        terminal("ptmx", "", "");
    }

    platform::testing::TempFolder root_{"zolvane-sysfs"};
    SystemRoots roots_;
};

TEST_F(SerialPortScanTest, ListsThePortsWithHardwareBehindThemInNameOrder) {
    buildMachine();
    const auto ports = scanSerialPorts(roots_);
    std::vector<std::string> names;
    for (const auto& port : ports) names.push_back(port.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ttyACM0", "ttyAMA0", "ttyS0", "ttyS4", "ttyS12", "ttyUSB0"}));
}

TEST_F(SerialPortScanTest, NamesDriverAdapterAndStableName) {
    buildMachine();
    struct Expected {
        std::string name;
        std::string driver;
        std::optional<UsbAdapter> usb;
        std::string byId;
    };
    const std::string byId = (roots_.dev / "serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0").string();
    const Expected expected[] = {
        {"ttyACM0", "cdc_acm", UsbAdapter{0x2341, 0x0043, "", "", ""}, ""},
        {"ttyAMA0", "uart-pl011", std::nullopt, ""},
        {"ttyS0", "serial", std::nullopt, ""},
        {"ttyS4", "serial", std::nullopt, ""},
        {"ttyS12", "serial", std::nullopt, ""},
        {"ttyUSB0", "ftdi_sio", UsbAdapter{0x0403, 0x6001, "A10KXYZ", "FTDI", "FT232R USB UART"}, byId},
    };
    const auto ports = scanSerialPorts(roots_);
    ASSERT_EQ(ports.size(), std::size(expected));
    for (std::size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(ports[i].name, expected[i].name);
        EXPECT_EQ(ports[i].path, (roots_.dev / expected[i].name).string());
        EXPECT_EQ(ports[i].driver, expected[i].driver);
        EXPECT_EQ(ports[i].usb, expected[i].usb);
        EXPECT_EQ(ports[i].byId, expected[i].byId);
        EXPECT_TRUE(ports[i].holders.empty());
    }
}

TEST_F(SerialPortScanTest, TheInterfaceChoicesAreTheStableNamesThenEveryPort) {
    buildMachine();
    const auto dev = [this](const char* name) { return (roots_.dev / name).string(); };
    EXPECT_EQ(listSerialDevices(roots_),
              (std::vector<std::string>{dev("serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0"), dev("ttyACM0"),
                                        dev("ttyAMA0"), dev("ttyS0"), dev("ttyS4"), dev("ttyS12"), dev("ttyUSB0")}));
}

TEST_F(SerialPortScanTest, MissingTreesGiveNothing) {
    EXPECT_TRUE(scanSerialPorts({"/nonexistent-zolvane/sys", "/nonexistent-zolvane/dev", "/nonexistent"}).empty());
    EXPECT_TRUE(scanSerialPorts(roots_).empty());
}

// A port another program has open names that program; the node here leads to a
// pseudo-terminal, as a by-id link leads to its device.
TEST_F(SerialPortScanTest, NamesTheProgramThatHoldsThePort) {
    test::PtyMaster pty;
    device("devices/pci0000:00/0000:00:16.3", "pci", "serial");
    terminal("ttyS4", "devices/pci0000:00/0000:00:16.3", "4", false);
    fs::create_symlink(pty.slavePath(), roots_.dev / "ttyS4");
    test::OtherProgram holder(pty.slavePath(), pty.fd());

    const auto ports = scanSerialPorts({roots_.sys, roots_.dev, "/proc"});
    const auto skipped = scanSerialPorts({roots_.sys, roots_.dev, "/proc"}, Holders::Skip);
    const int holderPid = holder.pid();
    holder.end();
    ASSERT_EQ(ports.size(), 1u);
    ASSERT_EQ(ports[0].holders.size(), 1u);
    EXPECT_EQ(ports[0].holders[0].pid, holderPid);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_TRUE(skipped[0].holders.empty());
}

}  // namespace
}  // namespace platform::comm

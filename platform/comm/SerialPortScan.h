#pragma once
// The serial ports this machine has, as Linux knows them: every terminal in sysfs
// (class/tty) that has a device behind it, with its driver, the USB adapter it belongs to
// where there is one, its stable /dev/serial/by-id name and the programs that hold it.
// A built-in port whose UART type is unknown (type 0: the driver reserved the name but
// found no hardware) is left out, as are virtual consoles and pseudo-terminals.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DeviceUsers.h"

namespace platform::comm {

// Where the scan looks: the running system, or a folder tree in tests.
struct SystemRoots {
    std::filesystem::path sys = "/sys";
    std::filesystem::path dev = "/dev";
    std::filesystem::path proc = "/proc";
};

struct UsbAdapter {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serial;        // empty when the adapter reports none
    std::string manufacturer;  // as the adapter names itself; may be empty
    std::string product;
    friend bool operator==(const UsbAdapter&, const UsbAdapter&) = default;
};

struct SerialPortInfo {
    std::string name;    // "ttyUSB0"
    std::string path;    // "/dev/ttyUSB0"
    std::string driver;  // "ftdi_sio", "cdc_acm", "serial"; empty when sysfs names none
    std::optional<UsbAdapter> usb;
    std::string byId;                 // "/dev/serial/by-id/usb-..." or empty
    std::vector<DeviceUser> holders;  // other programs that have it open (when asked for)
};

enum class Holders { Find, Skip };

// The ports in name order (ttyACM0, ttyS2, ttyS10, ttyUSB0: numbers compared as numbers).
// Only ports whose device node exists below roots.dev are listed. Finding the holders
// walks every process in roots.proc, so a caller that shows no holders skips it.
std::vector<SerialPortInfo> scanSerialPorts(const SystemRoots& roots = {}, Holders holders = Holders::Find);

}  // namespace platform::comm

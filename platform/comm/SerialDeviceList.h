#pragma once
// The serial devices this machine has now, for a technician choosing where COM1 to COM4
// lead: the stable /dev/serial/by-id names of USB adapters first, then the USB and ACM
// devices and the first built-in ports, each only when it exists.

#include <filesystem>
#include <string>
#include <vector>

namespace platform::comm {

std::vector<std::string> listSerialDevices(const std::filesystem::path& devRoot = "/dev");

}  // namespace platform::comm

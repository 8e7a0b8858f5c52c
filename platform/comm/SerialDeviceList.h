#pragma once
// The serial devices this machine has now, for a technician choosing where COM1 to COM4
// lead: the stable /dev/serial/by-id names of USB adapters first, then every serial port
// sysfs knows (built-in ports with a UART behind them, USB, ACM, AMA ...), in name order.

#include <string>
#include <vector>

#include "SerialPortScan.h"

namespace platform::comm {

std::vector<std::string> listSerialDevices(const SystemRoots& roots = {});

// The same from ports already scanned.
std::vector<std::string> serialDeviceChoices(const std::vector<SerialPortInfo>& ports);

}  // namespace platform::comm

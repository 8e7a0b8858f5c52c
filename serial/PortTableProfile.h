#pragma once
// Where the profile keeps the device behind each COM number. The interface dialog edits
// these values; the serial port reads them when it opens. An absent or empty value means
// the built-in default of ComPortTable.

#include <string>
#include <string_view>

#include "platform/comm/ComPortTable.h"

namespace platform {
class WinApp;
}

namespace serial {

inline constexpr std::string_view kPortTableSection = "Ports";

// The value name for a COM number: "COM1" to "COM4".
std::string portTableKey(int comNumber);

// The table with the overrides the profile of `app` holds for COM1 to COM4.
platform::comm::ComPortTable portTableFromProfile(platform::WinApp& app);

}  // namespace serial

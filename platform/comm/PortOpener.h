#pragma once
// Opens a port by name: a device path ("/dev/ttyUSB0"), a port on the network
// ("rfc2217://HOST:PORT", "tcp://HOST:PORT", see NetworkPort.h) or a scheme name
// ("sim:controller") whose opener the program registered at start. The layer knows no
// scheme above it, so it depends on nothing above it.

#include <functional>
#include <string>

#include "OpenResult.h"

namespace platform::comm {

// Opens "<scheme>:<rest>"; gets rest.
using SchemeOpener = std::function<OpenResult(const std::string& rest)>;

// Registers (or replaces) the opener of a scheme. Any thread.
void registerScheme(const std::string& scheme, SchemeOpener opener);
void unregisterScheme(const std::string& scheme);

OpenResult openPort(const std::string& name);

}  // namespace platform::comm

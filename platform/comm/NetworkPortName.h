#pragma once
// The names of ports on the network:
//   rfc2217://HOST:PORT   a terminal server's port with RFC 2217 serial port control
//   tcp://HOST:PORT       raw bytes, nothing else (no baud rate, no modem lines)
// HOST is a host name, an IPv4 address or an IPv6 address in brackets
// (rfc2217://[::1]:7000). A name carries no user name or password: such a name is
// refused, so none ends up in a profile.

#include <optional>
#include <string>

#include "platform/Result.h"

namespace platform::comm {

struct NetworkPortName {
    enum class Kind { Raw, Rfc2217 };
    Kind kind = Kind::Raw;
    std::string host;  // without brackets
    std::string port;  // decimal, 1 to 65535
    // "HOST:PORT" as written in messages ("[::1]:7000" for IPv6).
    std::string endpoint() const;
};

// True when the name starts with one of the network schemes (rfc2217:// or tcp://).
bool isNetworkPortName(const std::string& name);

// For a port whose kind carries no modem lines (tcp://), what to tell a technician whose
// function needs DTR and RTS; nothing for any other port.
std::optional<std::string> whyNoModemLines(const std::string& portName);

// The parts of a network port name, or why it is not one. A name to listen on may have
// port 0: any free port.
enum class PortZero { Refused, AnyFreePort };
platform::Result<NetworkPortName> parseNetworkPortName(const std::string& name, PortZero zero = PortZero::Refused);

}  // namespace platform::comm

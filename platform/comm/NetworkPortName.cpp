#include "NetworkPortName.h"

#include <algorithm>
#include <cctype>

namespace platform::comm {

namespace {

constexpr const char* kRfc2217Prefix = "rfc2217://";
constexpr const char* kRawPrefix = "tcp://";

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string NetworkPortName::endpoint() const {
    // Any colon in the host marks IPv6: host "::1" with port "7000" gives "[::1]:7000".
    const bool bracketed = host.find(':') != std::string::npos;
    return (bracketed ? "[" + host + "]" : host) + ":" + port;
}

bool isNetworkPortName(const std::string& name) {
    return name.starts_with(kRfc2217Prefix) || name.starts_with(kRawPrefix);
}

std::optional<std::string> whyNoModemLines(const std::string& portName) {
    if (!portName.starts_with(kRawPrefix)) return std::nullopt;
    return "The port " + portName +
           " carries the line's bytes only, without DTR and RTS, which this function needs to start the "
           "device. Use rfc2217://" +
           portName.substr(std::string_view(kRawPrefix).size()) +
           " (the terminal server's port with RFC 2217 serial port control).";
}

platform::Result<NetworkPortName> parseNetworkPortName(const std::string& name, PortZero zero) {
    NetworkPortName parsed;
    std::string rest;
    std::string scheme;
    if (name.starts_with(kRfc2217Prefix)) {
        parsed.kind = NetworkPortName::Kind::Rfc2217;
        scheme = kRfc2217Prefix;
    } else if (name.starts_with(kRawPrefix)) {
        scheme = kRawPrefix;
    } else {
        return platform::failure("\"" + name +
                                 "\" is not a network port name: give rfc2217://HOST:PORT or tcp://HOST:PORT");
    }
    rest = name.substr(scheme.size());
    const std::string form = "give " + scheme + "HOST:PORT";
    if (const auto at = rest.rfind('@'); at != std::string::npos) {
        // Named without what precedes the '@', so a password given there is not shown.
        return platform::failure("port " + scheme + "..." + rest.substr(at) +
                                 ": a port name carries no user name or password; " + form +
                                 " (log in to a remote network through an SSH tunnel instead)");
    }
    if (rest.ends_with('/')) rest.pop_back();
    if (rest.find_first_of("/?#") != std::string::npos) {
        return platform::failure("port " + name + ": nothing may follow the port number; " + form);
    }
    std::string portText;
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        // Refuses a missing ']', "[::1]" with nothing after it, and "[::1]7000" without the colon.
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            return platform::failure("port " + name + ": an IPv6 address is written [ADDRESS]:PORT; " + form);
        }
        // Brackets are dropped: "[::1]:7000" gives host "::1" and port text "7000". "[]:1" gives
        // an empty host, which is refused below.
        parsed.host = rest.substr(1, close - 1);
        portText = rest.substr(close + 2);
    } else {
        // The last colon splits host from port. A host that still holds a colon is unbracketed
        // IPv6, as in "::1:7000", and is refused.
        const auto colon = rest.rfind(':');
        if (colon == std::string::npos) {
            return platform::failure("port " + name + ": the port number is missing; " + form);
        }
        parsed.host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
        if (parsed.host.find(':') != std::string::npos) {
            return platform::failure("port " + name + ": write an IPv6 address in brackets, " + scheme +
                                     "[ADDRESS]:PORT");
        }
    }
    if (parsed.host.empty()) {
        return platform::failure("port " + name + ": the host is missing; " + form);
    }
    // Digits and at most five of them are checked first, so stoi cannot throw. Port 0 passes only
    // with AnyFreePort.
    if (!allDigits(portText) || portText.size() > 5 || std::stoi(portText) < (zero == PortZero::AnyFreePort ? 0 : 1) ||
        std::stoi(portText) > 65535) {
        return platform::failure("port " + name + ": the port number must be 1 to 65535; " + form);
    }
    // Normalised through int: "07000" is stored as "7000".
    parsed.port = std::to_string(std::stoi(portText));
    return parsed;
}

}  // namespace platform::comm

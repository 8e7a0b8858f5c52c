#pragma once
// Opens a port on the network by its name (rfc2217://HOST:PORT or tcp://HOST:PORT, see
// NetworkPortName.h): connects within a few seconds, and for RFC 2217 offers serial port
// control and sets 9600 8N1 with flow control off on the far end's port.
//
// A server that refuses RFC 2217 serial port control, or does not answer the offer, is
// refused with a message that names tcp://HOST:PORT for the bytes alone: silently using
// such a port without the baud rate and modem lines would fail later, at the function
// that needs them, for no clear reason. There is no lock file or holder check for a
// network port: the terminal server decides who may connect.

#include <chrono>
#include <string>

#include "OpenResult.h"

namespace platform::comm {

struct NetworkOpenTimes {
    std::chrono::milliseconds connect{3000};
    // For the server's answer to the offer of serial port control.
    std::chrono::milliseconds negotiation{3000};
};

OpenResult openNetworkPort(const std::string& name, const NetworkOpenTimes& times = {});

}  // namespace platform::comm

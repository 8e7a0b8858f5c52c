// A network port name as the profile, the interface dialog or --port give it.
// Properties: a name that is read has a host and a port from 1 to 65535, and one with an
// '@' in it is never read (no user information reaches a connection or a profile).

#include <string>

#include "FuzzInput.h"
#include "platform/comm/NetworkPortName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::comm::parseNetworkPortName(name);
    if (!parsed) return 0;
    fuzz::require(!parsed->host.empty());
    const int port = std::stoi(parsed->port);
    fuzz::require(port >= 1 && port <= 65535);
    fuzz::require(name.find('@') == std::string::npos);
    fuzz::require(!parsed->endpoint().empty());
    return 0;
}

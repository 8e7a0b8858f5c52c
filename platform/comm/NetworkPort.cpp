#include "NetworkPort.h"

#include <memory>

#include "NetworkPortName.h"
#include "Rfc2217Client.h"
#include "SocketConnect.h"
#include "SocketPort.h"

namespace platform::comm {

namespace {

OpenResult openRfc2217(int fd, const NetworkPortName& name, const NetworkOpenTimes& times) {
    auto client = std::make_unique<Rfc2217Client>();
    const std::vector<std::uint8_t> opening = client->opening();
    auto port = std::make_unique<SocketPort>(fd, std::move(client));
    const std::string rawName = "tcp://" + name.endpoint();
    if (!port->sendRaw(opening, times.negotiation)) {
        return openFailure(OpenErrorKind::Failed, "the connection to " + name.endpoint() + " closed at once");
    }
    const bool answered = port->awaitProtocol(
        [](const SocketLineProtocol& protocol) { return static_cast<const Rfc2217Client&>(protocol).serverAnswered(); },
        times.negotiation);
    if (!answered) {
        return openFailure(OpenErrorKind::Failed,
                           name.endpoint() + " did not answer the offer of RFC 2217 serial port control: if it is a " +
                               "raw TCP port, use " + rawName);
    }
    const bool accepted = port->awaitProtocol(
        [](const SocketLineProtocol& protocol) { return static_cast<const Rfc2217Client&>(protocol).serverAccepted(); },
        std::chrono::milliseconds(0));
    if (!accepted) {
        return openFailure(OpenErrorKind::Failed,
                           "the server at " + name.endpoint() +
                               " refuses RFC 2217 serial port control: set its port up for RFC 2217, or use " +
                               rawName + " for the bytes alone (without baud rate, DTR and RTS)");
    }
    if (const auto configured = port->configure(LineSettings{}); !configured) {
        return openFailure(OpenErrorKind::Failed,
                           "cannot set 9600 baud 8N1 on " + name.endpoint() + ": " + configured.error());
    }
    return port;
}

}  // namespace

OpenResult openNetworkPort(const std::string& name, const NetworkOpenTimes& times) {
    auto parsed = parseNetworkPortName(name);
    if (!parsed) return openFailure(OpenErrorKind::UnknownName, parsed.error());
    auto connected = connectSocket(parsed->host, parsed->port, parsed->endpoint(), times.connect);
    if (!connected) return platform::failure(connected.error());
    if (parsed->kind == NetworkPortName::Kind::Raw) {
        return std::make_unique<SocketPort>(*connected, std::make_unique<RawSocketProtocol>());
    }
    return openRfc2217(*connected, *parsed, times);
}

}  // namespace platform::comm

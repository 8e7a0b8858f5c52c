/*
 * Opens a network port from its name: parses it, connects within times.connect, then either wraps
 * the raw socket or negotiates RFC 2217 on it. The negotiation has four steps in order: send the
 * client's opening bytes, wait up to times.negotiation for an answer, check acceptance without
 * waiting longer, and apply the default line settings. After each step a refusing server may be
 * hanging up, so the port is asked for waiting bytes to notice a close. The close is then reported
 * through closedAtOnce with the server's own words.
 */
#include "NetworkPort.h"

#include <algorithm>
#include <memory>

#include "NetworkPortName.h"
#include "Rfc2217Client.h"
#include "SocketConnect.h"
#include "SocketPort.h"

namespace platform::comm {

namespace {

// Why a server closed the connection at once: its own words where it sent some (ser2net
// says "Port already in use"), printable characters only and not too many.
std::string closedAtOnce(SocketPort& port, const std::string& endpoint) {
    // Reads at most 200 of the bytes already waiting. The vector is sized first because read fills
    // the span it is given, and the next line shrinks it to the count read returns.
    std::vector<std::uint8_t> said(std::min<std::size_t>(port.bytesWaiting(), 200));
    said.resize(port.read(said));
    std::string words;
    for (const std::uint8_t byte : said) {
        // Keeps only printable ASCII, capped at 80 characters, so control bytes cannot reach the
        // message; "Port already in use\r\n" gives "Port already in use".
        if (byte >= 0x20 && byte < 0x7F && words.size() < 80) words += static_cast<char>(byte);
    }
    const auto end = words.find_last_not_of(' ');
    // Trailing spaces are trimmed. An empty or all-space text becomes empty, which selects the "in
    // use by another client?" question instead of a quote.
    words = end == std::string::npos ? std::string() : words.substr(0, end + 1);
    return "the server at " + endpoint + " closed the connection at once" +
           (words.empty() ? std::string(": is its port in use by another client?") : ", saying \"" + words + "\"");
}

OpenResult openRfc2217(int fd, const NetworkPortName& name, const NetworkOpenTimes& times) {
    auto client = std::make_unique<Rfc2217Client>();
    // The opening bytes are taken before the client is moved into the port; after the move the
    // local pointer is null.
    const std::vector<std::uint8_t> opening = client->opening();
    auto port = std::make_unique<SocketPort>(fd, std::move(client));
    const std::string rawName = "tcp://" + name.endpoint();
    // A send that fails here means the server has already closed, so whatever it sent is reported.
    if (!port->sendRaw(opening, times.negotiation)) {
        return openFailure(OpenErrorKind::Failed, closedAtOnce(*port, name.endpoint()));
    }
    // The cast relies on the port's protocol being the Rfc2217Client handed over above.
    const bool answered = port->awaitProtocol(
        [](const SocketLineProtocol& protocol) { return static_cast<const Rfc2217Client&>(protocol).serverAnswered(); },
        times.negotiation);
    // A server that will not serve says so right behind its answer and closes: take in
    // what is already there to see it.
    port->bytesWaiting();
    if (port->closed()) return openFailure(OpenErrorKind::Failed, closedAtOnce(*port, name.endpoint()));
    if (!answered) {
        return openFailure(OpenErrorKind::Failed,
                           name.endpoint() + " did not answer the offer of RFC 2217 serial port control: if it is a " +
                               "raw TCP port, use " + rawName);
    }
    // With a zero wait, acceptance is judged only from what has arrived with the answer.
    const bool accepted = port->awaitProtocol(
        [](const SocketLineProtocol& protocol) { return static_cast<const Rfc2217Client&>(protocol).serverAccepted(); },
        std::chrono::milliseconds(0));
    if (!accepted) {
        return openFailure(OpenErrorKind::Failed,
                           "the server at " + name.endpoint() +
                               " refuses RFC 2217 serial port control: set its port up for RFC 2217, or use " +
                               rawName + " for the bytes alone (without baud rate, DTR and RTS)");
    }
    // Default LineSettings, which the message below names as 9600 baud 8N1.
    const auto configured = port->configure(LineSettings{});
    port->bytesWaiting();  // the server's hang-up may follow its answer by a moment
    if (port->closed()) return openFailure(OpenErrorKind::Failed, closedAtOnce(*port, name.endpoint()));
    if (!configured) {
        return openFailure(OpenErrorKind::Failed,
                           "cannot set 9600 baud 8N1 on " + name.endpoint() + ": " + configured.error());
    }
    // The SocketPort pointer converts to the OpenResult's CommPort pointer.
    return port;
}

}  // namespace

OpenResult openNetworkPort(const std::string& name, const NetworkOpenTimes& times) {
    auto parsed = parseNetworkPortName(name);
    // A name with neither network scheme is UnknownName; a failed connection below passes its
    // error on unchanged.
    if (!parsed) return openFailure(OpenErrorKind::UnknownName, parsed.error());
    auto connected = connectSocket(parsed->host, parsed->port, parsed->endpoint(), times.connect);
    if (!connected) return platform::failure(connected.error());
    if (parsed->kind == NetworkPortName::Kind::Raw) {
        return std::make_unique<SocketPort>(*connected, std::make_unique<RawSocketProtocol>());
    }
    return openRfc2217(*connected, *parsed, times);
}

}  // namespace platform::comm

/*
 * Speaks the client side of RFC 2217 over a TelnetStream. opening() yields the option requests to
 * send first. configure, setDtr and setRts append COM-PORT-OPTION subnegotiations to an output
 * buffer for the caller to send, and encode prepares outgoing data. receive passes the line's data
 * on and returns only the Telnet replies that must go back. Nothing waits for the server's
 * answers: whether the server has answered or accepted is read from the stream's option state.
 */
#include "Rfc2217Client.h"

#include <array>

namespace platform::comm {

using namespace telnet;

Rfc2217Client::Rfc2217Client() : stream_({kBinary, kSuppressGoAhead, kComPortOption}, {kBinary, kSuppressGoAhead}) {}

std::vector<std::uint8_t> Rfc2217Client::opening() {
    std::vector<std::uint8_t> out;
    stream_.requestOurs(kBinary, out);
    stream_.requestTheirs(kBinary, out);
    stream_.requestOurs(kSuppressGoAhead, out);
    stream_.requestTheirs(kSuppressGoAhead, out);
    stream_.requestOurs(kComPortOption, out);
    return out;
}

// Only the reply bytes are kept. farEndChanged stays at its default, so this protocol never
// reports a change at the far end.
SocketLineProtocol::Received Rfc2217Client::receive(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) {
    // Subnegotiations are the server's answers and notifications: not needed, dropped.
    return {.reply = stream_.feed(in, data).reply};
}

void Rfc2217Client::encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    TelnetStream::escape(data, out);
}

void Rfc2217Client::command(std::uint8_t code, std::span<const std::uint8_t> value, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> payload{code};
    payload.insert(payload.end(), value.begin(), value.end());
    TelnetStream::subnegotiate(kComPortOption, payload, out);
}

// Every check runs before any command is appended, so a refusal leaves out untouched. The parity
// codes follow RFC 2217: 1 none, 2 odd, 3 even. Any other letter is refused.
bool Rfc2217Client::configure(const LineSettings& settings, std::vector<std::uint8_t>& out) {
    std::uint8_t parity = 0;
    switch (settings.parity) {
    case 'N': parity = 1; break;
    case 'O': parity = 2; break;
    case 'E': parity = 3; break;
    default: return false;
    }
    if (settings.baud == 0 || settings.dataBits < 5 || settings.dataBits > 8 ||
        (settings.stopBits != 1 && settings.stopBits != 2)) {
        return false;
    }
    // The baud rate goes most significant byte first: 115200 is 0x0001C200, sent as 00 01 C2 00.
    const std::array<std::uint8_t, 4> baud{
        static_cast<std::uint8_t>(settings.baud >> 24), static_cast<std::uint8_t>(settings.baud >> 16),
        static_cast<std::uint8_t>(settings.baud >> 8), static_cast<std::uint8_t>(settings.baud)};
    command(rfc2217::kSetBaudRate, baud, out);
    command(rfc2217::kSetDataSize, std::array{static_cast<std::uint8_t>(settings.dataBits)}, out);
    command(rfc2217::kSetParity, std::array{parity}, out);
    command(rfc2217::kSetStopSize, std::array{static_cast<std::uint8_t>(settings.stopBits)}, out);
    command(rfc2217::kSetControl, std::array{rfc2217::kNoFlowControl}, out);
    return true;
}

// Returns true once the command is appended; nothing confirms that the far end's line changed.
bool Rfc2217Client::setDtr(bool on, std::vector<std::uint8_t>& out) {
    command(rfc2217::kSetControl, std::array{on ? rfc2217::kDtrOn : rfc2217::kDtrOff}, out);
    return true;
}

bool Rfc2217Client::setRts(bool on, std::vector<std::uint8_t>& out) {
    command(rfc2217::kSetControl, std::array{on ? rfc2217::kRtsOn : rfc2217::kRtsOff}, out);
    return true;
}

}  // namespace platform::comm

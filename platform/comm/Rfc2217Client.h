#pragma once
// The tool's side of RFC 2217 (Telnet COM-PORT-OPTION): the far end's serial port is set
// to the line settings and its DTR and RTS are driven by commands on the connection.
// Commands are sent and never waited for: a terminal server in front of a port without
// modem lines (ser2net before a pseudo-terminal) leaves the DTR and RTS commands
// unanswered. The server's answers and notifications (line and modem state) are taken
// and dropped; the line's bytes carry everything the tool needs.

#include "SocketPort.h"
#include "TelnetStream.h"

namespace platform::comm {

namespace rfc2217 {
// Commands from the client; the server answers with the same code plus kServerOffset.
inline constexpr std::uint8_t kSetBaudRate = 1;
inline constexpr std::uint8_t kSetDataSize = 2;
inline constexpr std::uint8_t kSetParity = 3;
inline constexpr std::uint8_t kSetStopSize = 4;
inline constexpr std::uint8_t kSetControl = 5;
inline constexpr std::uint8_t kPurgeData = 12;
inline constexpr std::uint8_t kServerOffset = 100;

// Values of kSetControl.
inline constexpr std::uint8_t kNoFlowControl = 1;
inline constexpr std::uint8_t kDtrOn = 8;
inline constexpr std::uint8_t kDtrOff = 9;
inline constexpr std::uint8_t kRtsOn = 11;
inline constexpr std::uint8_t kRtsOff = 12;
}  // namespace rfc2217

class Rfc2217Client final : public SocketLineProtocol {
public:
    Rfc2217Client();

    // What the client sends first: binary transmission both ways, no go-ahead, and the
    // offer to control the port.
    std::vector<std::uint8_t> opening();
    // The server has answered the offer to control the port; serverAccepted says how.
    bool serverAnswered() const { return stream_.oursAnswered(telnet::kComPortOption); }
    bool serverAccepted() const { return stream_.oursOn(telnet::kComPortOption); }

    Received receive(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) override;
    void encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) override;
    // Baud rate, data bits, parity, stop bits and no flow control at the far end's port.
    // XON/XOFF output flow control is done by this end (SocketPort), as on a local port.
    bool configure(const LineSettings& settings, std::vector<std::uint8_t>& out) override;
    bool setDtr(bool on, std::vector<std::uint8_t>& out) override;
    bool setRts(bool on, std::vector<std::uint8_t>& out) override;

private:
    void command(std::uint8_t code, std::span<const std::uint8_t> value, std::vector<std::uint8_t>& out);

    TelnetStream stream_;
};

}  // namespace platform::comm

#pragma once
// The server's side of RFC 2217 (Telnet COM-PORT-OPTION), for the simulator serving its
// devices on the network: the tool's port settings are taken (and answered, as the RFC
// asks, with the value now in force), and its DTR, RTS and outbound flow control become
// the far end's lines the devices see. Every command is answered, so clients that wait
// for the answers (scripting libraries) go on at once.

#include <cstdint>
#include <optional>

#include "platform/comm/SocketPort.h"
#include "platform/comm/TelnetStream.h"

namespace sim {

class Rfc2217Server final : public platform::comm::SocketLineProtocol {
public:
    Rfc2217Server();

    // What the server sends first: it asks the client to control the port.
    std::vector<std::uint8_t> opening();

    Received receive(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) override;
    void encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) override;
    // The simulated devices take any settings; the server has no modem lines of its own.
    bool configure(const platform::comm::LineSettings&, std::vector<std::uint8_t>&) override { return true; }
    bool setDtr(bool, std::vector<std::uint8_t>&) override { return false; }
    bool setRts(bool, std::vector<std::uint8_t>&) override { return false; }
    platform::comm::FarEndLines farEndLines() const override { return lines_; }

    // The settings the client has made (0 where not yet set).
    std::uint32_t baud() const { return baud_; }

private:
    // Handles one command; appends the answer. True when the client's lines changed.
    bool command(std::uint8_t code, const std::vector<std::uint8_t>& value, std::vector<std::uint8_t>& reply);
    std::uint8_t control(std::uint8_t value, bool& changed);

    platform::comm::TelnetStream stream_;
    platform::comm::FarEndLines lines_;
    std::uint32_t baud_ = 0;
    std::uint8_t dataSize_ = 0;
    std::uint8_t parity_ = 0;
    std::uint8_t stopSize_ = 0;
};

}  // namespace sim

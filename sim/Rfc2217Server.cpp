/*
 * Decodes the Telnet stream through stream_, passes the data bytes on, and answers each
 * COM-PORT-OPTION command with the value then in force. receive splits each subnegotiation into a
 * command code and a value for command. command keeps baud, data size, parity and stop size, and
 * passes SET-CONTROL to control, which records DTR, RTS and outbound flow control in lines_.
 * farEndLines reads lines_, and farEndChanged tells the caller when it changed.
 */
#include "sim/Rfc2217Server.h"

#include "platform/comm/Rfc2217Client.h"

namespace sim {

using namespace platform::comm::telnet;
namespace rfc2217 = platform::comm::rfc2217;
using platform::comm::TelnetStream;

namespace {
// SET-CONTROL values beyond those the client side names.
constexpr std::uint8_t kAskFlowControl = 0;
constexpr std::uint8_t kXonXoffFlowControl = 2;
constexpr std::uint8_t kHardwareFlowControl = 3;
constexpr std::uint8_t kAskDtr = 7;
constexpr std::uint8_t kAskRts = 10;
}  // namespace

// Binary and suppress-go-ahead appear in both option lists; COM-PORT-OPTION appears only in the
// second.
Rfc2217Server::Rfc2217Server() : stream_({kBinary, kSuppressGoAhead}, {kBinary, kSuppressGoAhead, kComPortOption}) {}

std::vector<std::uint8_t> Rfc2217Server::opening() {
    std::vector<std::uint8_t> out;
    stream_.requestTheirs(kComPortOption, out);
    return out;
}

platform::comm::SocketLineProtocol::Received Rfc2217Server::receive(std::span<const std::uint8_t> in,
                                                                    std::deque<std::uint8_t>& data) {
    TelnetStream::Decoded decoded = stream_.feed(in, data);
    Received received{.reply = std::move(decoded.reply)};
    for (const TelnetStream::Subnegotiation& sub : decoded.subnegotiations) {
        // The first payload byte is the command code and the rest is its value. An empty payload,
        // or a subnegotiation for another option, is ignored.
        if (sub.option != kComPortOption || sub.payload.empty()) continue;
        const std::vector<std::uint8_t> value(sub.payload.begin() + 1, sub.payload.end());
        if (command(sub.payload.front(), value, received.reply)) received.farEndChanged = true;
    }
    return received;
}

void Rfc2217Server::encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    TelnetStream::escape(data, out);
}

std::uint8_t Rfc2217Server::control(std::uint8_t value, bool& changed) {
    // Marks a change only when the line's state differs, so the first setting of a line that was
    // never set counts as a change.
    const auto set = [&changed](std::optional<bool>& line, bool on) {
        changed = changed || line != on;
        line = on;
    };
    switch (value) {
    case kAskFlowControl: return lines_.xonXoffOutput.value_or(false) ? kXonXoffFlowControl : rfc2217::kNoFlowControl;
    case rfc2217::kNoFlowControl:
    // Hardware flow control only clears XON/XOFF here; the value is echoed back as accepted.
    case kHardwareFlowControl: set(lines_.xonXoffOutput, false); return value;
    case kXonXoffFlowControl: set(lines_.xonXoffOutput, true); return value;
    // Asking about a line the client has never set reports it as off.
    case kAskDtr: return lines_.dtr.value_or(false) ? rfc2217::kDtrOn : rfc2217::kDtrOff;
    case rfc2217::kDtrOn:
    case rfc2217::kDtrOff: set(lines_.dtr, value == rfc2217::kDtrOn); return value;
    case kAskRts: return lines_.rts.value_or(false) ? rfc2217::kRtsOn : rfc2217::kRtsOff;
    case rfc2217::kRtsOn:
    case rfc2217::kRtsOff: set(lines_.rts, value == rfc2217::kRtsOn); return value;
    default: return value;  // break and inbound flow control: nothing on a simulated line
    }
}

bool Rfc2217Server::command(std::uint8_t code, const std::vector<std::uint8_t>& value,
                            std::vector<std::uint8_t>& reply) {
    // The answer's code is the command's code plus kServerOffset, followed by the value in force.
    std::vector<std::uint8_t> answer{static_cast<std::uint8_t>(code + rfc2217::kServerOffset)};
    bool changed = false;
    const auto keep = [&value, &answer](std::uint8_t& setting) {
        // 0 asks for the value in force.
        if (!value.empty() && value.front() != 0) setting = value.front();
        answer.push_back(setting);
    };
    switch (code) {
    case rfc2217::kSetBaudRate:
        if (value.size() == 4) {
            // The value is four bytes, most significant first: 00 00 25 80 asks for 9600. A 0, or
            // a value of another length, only reports the current baud.
            const std::uint32_t asked = (std::uint32_t{value[0]} << 24) | (std::uint32_t{value[1]} << 16) |
                                        (std::uint32_t{value[2]} << 8) | value[3];
            if (asked != 0) baud_ = asked;
        }
        answer.insert(answer.end(), {static_cast<std::uint8_t>(baud_ >> 24), static_cast<std::uint8_t>(baud_ >> 16),
                                     static_cast<std::uint8_t>(baud_ >> 8), static_cast<std::uint8_t>(baud_)});
        break;
    case rfc2217::kSetDataSize: keep(dataSize_); break;
    case rfc2217::kSetParity: keep(parity_); break;
    case rfc2217::kSetStopSize: keep(stopSize_); break;
    case rfc2217::kSetControl: answer.push_back(control(value.empty() ? 0 : value.front(), changed)); break;
    default:
        // Notification masks, flow suspension, purge: acknowledged with their value.
        answer.insert(answer.end(), value.begin(), value.end());
        break;
    }
    if (code >= rfc2217::kServerOffset) return false;  // an answer from a confused peer: not answered
    TelnetStream::subnegotiate(kComPortOption, answer, reply);
    return changed;
}

}  // namespace sim

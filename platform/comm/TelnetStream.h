#pragma once
// The Telnet layer of a network serial port: data with the interpret-as-command byte
// (0xFF) doubled, option negotiation, and subnegotiations. Used by both ends of the
// RFC 2217 COM-PORT-OPTION (the tool's rfc2217:// port and the simulator's server).
//
// Negotiation follows the plain rule that avoids loops: a request that would change
// nothing is not answered; one that would is agreed to when the option is one this end
// accepts, else refused. An option this end asked for is taken as on from the asking, so
// the peer's agreement needs no answer and its refusal turns it off again.

#include <cstdint>
#include <deque>
#include <set>
#include <span>
#include <vector>

namespace platform::comm {

namespace telnet {
inline constexpr std::uint8_t kIac = 0xFF;
inline constexpr std::uint8_t kDont = 0xFE;
inline constexpr std::uint8_t kDo = 0xFD;
inline constexpr std::uint8_t kWont = 0xFC;
inline constexpr std::uint8_t kWill = 0xFB;
inline constexpr std::uint8_t kSb = 0xFA;
inline constexpr std::uint8_t kSe = 0xF0;

inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kEcho = 1;
inline constexpr std::uint8_t kSuppressGoAhead = 3;
inline constexpr std::uint8_t kComPortOption = 44;
}  // namespace telnet

class TelnetStream {
public:
    // ours: options this end agrees to perform (answers DO with WILL);
    // theirs: options this end lets the peer perform (answers WILL with DO).
    TelnetStream(std::set<std::uint8_t> ours, std::set<std::uint8_t> theirs);

    struct Subnegotiation {
        std::uint8_t option = 0;
        std::vector<std::uint8_t> payload;  // unescaped
    };
    struct Decoded {
        std::vector<Subnegotiation> subnegotiations;
        std::vector<std::uint8_t> reply;  // answers to the peer's negotiation, to send
    };

    // Decodes received bytes: data is appended to `data`. A command split across two
    // calls is completed by the next.
    Decoded feed(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data);

    // Asks to perform an option ourselves (WILL) or that the peer performs it (DO).
    void requestOurs(std::uint8_t option, std::vector<std::uint8_t>& out);
    void requestTheirs(std::uint8_t option, std::vector<std::uint8_t>& out);

    bool oursOn(std::uint8_t option) const { return oursOn_.contains(option); }
    bool theirsOn(std::uint8_t option) const { return theirsOn_.contains(option); }
    // The peer has answered our request for option (agreed or refused).
    bool oursAnswered(std::uint8_t option) const { return oursAnswered_.contains(option); }

    // Appends data with every 0xFF doubled.
    static void escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);
    // Appends IAC SB option payload IAC SE, the payload escaped.
    static void subnegotiate(std::uint8_t option, std::span<const std::uint8_t> payload,
                             std::vector<std::uint8_t>& out);

private:
    enum class State { Data, Command, Option, Sub, SubCommand };

    void negotiate(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& reply);

    const std::set<std::uint8_t> ours_;
    const std::set<std::uint8_t> theirs_;
    std::set<std::uint8_t> oursOn_;
    std::set<std::uint8_t> theirsOn_;
    std::set<std::uint8_t> oursAnswered_;
    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    Subnegotiation sub_;
    bool subHasOption_ = false;
};

}  // namespace platform::comm

// What a terminal server or a network client sends: the Telnet stream both ends of a
// network port decode (the tool's RFC 2217 client, the simulator's RFC 2217 server).
// The first byte picks where the input is cut into two reads.
// Properties: neither end delivers more data than it was given; an end answers at most
// one negotiation per three bytes plus one command answer per subnegotiation; and any
// bytes, escaped and cut anywhere, come out of a fresh stream unchanged.

#include "FuzzInput.h"
#include "platform/comm/Rfc2217Client.h"
#include "platform/comm/TelnetStream.h"
#include "sim/Rfc2217Server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t cut = input.byte();
    const auto rest = input.rest();
    const std::size_t at = std::min(cut, rest.size());
    const auto first = rest.first(at);
    const auto second = rest.subspan(at);

    platform::comm::Rfc2217Client client;
    sim::Rfc2217Server server;
    for (platform::comm::SocketLineProtocol* end :
         std::initializer_list<platform::comm::SocketLineProtocol*>{&client, &server}) {
        std::deque<std::uint8_t> delivered;
        std::size_t replied = end->receive(first, delivered).reply.size();
        replied += end->receive(second, delivered).reply.size();
        fuzz::require(delivered.size() <= rest.size());
        // A negotiation answer is 3 bytes for 3 heard; a command's answer at most 6 bytes
        // of frame, the command's own bytes (doubled at worst) and 4 of value.
        fuzz::require(replied <= 5 * rest.size() + 16);
    }

    std::vector<std::uint8_t> escaped;
    platform::comm::TelnetStream::escape(rest, escaped);
    platform::comm::TelnetStream stream({}, {});
    std::deque<std::uint8_t> back;
    const std::size_t split = std::min(cut, escaped.size());
    stream.feed(std::span(escaped).first(split), back);
    stream.feed(std::span(escaped).subspan(split), back);
    fuzz::require(std::equal(back.begin(), back.end(), rest.begin(), rest.end()));
    return 0;
}

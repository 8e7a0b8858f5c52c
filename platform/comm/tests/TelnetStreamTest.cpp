/*
 * Checks the Telnet stream. feed takes each socket read and appends plain data to a queue. It
 * returns the reply bytes to send and any completed subnegotiations, and keeps partial commands in
 * its state across reads. Negotiation is answered once per change, agreeing only to options the
 * stream was built with. escape and subnegotiate build outgoing bytes with 0xFF doubled.
 */
#include <gtest/gtest.h>

#include "platform/comm/TelnetStream.h"

namespace platform::comm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace telnet;

// Everything the feeds of one test produced, gathered for one comparison.
struct Fed {
    Bytes data;
    Bytes reply;
    std::vector<TelnetStream::Subnegotiation> subnegotiations;
};

// Feeds the pieces one after the other, as separate reads from the socket.
Fed feedPieces(TelnetStream& stream, const std::vector<Bytes>& pieces) {
    Fed fed;
    std::deque<std::uint8_t> data;
    for (const Bytes& piece : pieces) {
        // The data queue is shared across feeds and only appended to. Replies and subnegotiations
        // come back per call and are collected here.
        TelnetStream::Decoded decoded = stream.feed(piece, data);
        fed.reply.insert(fed.reply.end(), decoded.reply.begin(), decoded.reply.end());
        for (auto& sub : decoded.subnegotiations) fed.subnegotiations.push_back(std::move(sub));
    }
    fed.data.assign(data.begin(), data.end());
    return fed;
}

// The first list holds options this end performs when asked with DO; the second holds options it
// lets the peer perform when offered WILL. So BINARY is accepted both ways, while ECHO from the
// peer is refused.
TelnetStream clientStream() { return TelnetStream({kBinary, kComPortOption}, {kBinary}); }

TEST(TelnetStream, DataComesOutWithDoubledFfUndoneHoweverTheReadsCutIt) {
    const Bytes wire{0x01, kIac, kIac, 0x02, kIac, kIac, kIac, kIac, 0x03};
    const Bytes data{0x01, 0xFF, 0x02, 0xFF, 0xFF, 0x03};
    // Every cut from 0 to the whole wire is tried. For example, cut 2 ends the first read on a
    // lone 0xFF, which must wait for its partner in the next read.
    for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
        TelnetStream stream = clientStream();
        const Fed fed = feedPieces(stream, {Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(cut)),
                                            Bytes(wire.begin() + static_cast<std::ptrdiff_t>(cut), wire.end())});
        EXPECT_EQ(fed.data, data) << "cut at " << cut;
        EXPECT_TRUE(fed.reply.empty());
    }
    // escape is the reverse: each 0xFF in the data is doubled, giving back the wire bytes exactly.
    Bytes escaped;
    TelnetStream::escape(data, escaped);
    EXPECT_EQ(escaped, wire);
}

TEST(TelnetStream, SubnegotiationsAreTakenOutOfTheDataWithTheirPayloadUnescaped) {
    TelnetStream stream = clientStream();
    // The first read ends on an IAC whose pair starts the second, inside the payload. IAC SE
    // closes the subnegotiation, and 0x42 after it is data again.
    const Fed fed = feedPieces(stream, {{0x41, kIac, kSb, kComPortOption, 107, kIac}, {kIac, 0x30, kIac, kSe, 0x42}});
    EXPECT_EQ(fed.data, (Bytes{0x41, 0x42}));
    ASSERT_EQ(fed.subnegotiations.size(), 1u);
    EXPECT_EQ(fed.subnegotiations[0].option, kComPortOption);
    EXPECT_EQ(fed.subnegotiations[0].payload, (Bytes{107, 0xFF, 0x30}));

    Bytes built;
    TelnetStream::subnegotiate(kComPortOption, Bytes{1, 0xFF}, built);
    // subnegotiate wraps the payload in IAC SB option and IAC SE, doubling the 0xFF inside it.
    EXPECT_EQ(built, (Bytes{kIac, kSb, kComPortOption, 1, 0xFF, 0xFF, kIac, kSe}));
}

TEST(TelnetStream, OtherCommandsVanishFromTheData) {
    TelnetStream stream = clientStream();
    constexpr std::uint8_t kNop = 0xF1, kGoAhead = 0xF9;
    // NOP and Go-Ahead need no answer and carry no data, so only the bytes around them remain.
    EXPECT_EQ(feedPieces(stream, {{0x31, kIac, kNop, 0x32, kIac, kGoAhead, 0x33}}).data, (Bytes{0x31, 0x32, 0x33}));
}

struct Negotiation {
    Bytes heard;
    Bytes answer;
};

TEST(TelnetStream, AnswersNegotiationOnceAgreeingOnlyToItsOwnOptions) {
    constexpr std::uint8_t kTerminalType = 24;
    const Negotiation cases[] = {
        {{kIac, kDo, kBinary}, {kIac, kWill, kBinary}},
        {{kIac, kWill, kBinary}, {kIac, kDo, kBinary}},
        {{kIac, kDo, kTerminalType}, {kIac, kWont, kTerminalType}},
        {{kIac, kWill, kEcho}, {kIac, kDont, kEcho}},
        {{kIac, kWont, kEcho}, {}},  // already off: no answer, no loop
        {{kIac, kDont, kTerminalType}, {}},
        // Asked twice: the second changes nothing and goes unanswered.
        {{kIac, kDo, kBinary, kIac, kDo, kBinary}, {kIac, kWill, kBinary}},
    };
    // A fresh stream per case, so each reply depends only on the bytes of that case.
    for (const Negotiation& c : cases) {
        TelnetStream stream = clientStream();
        EXPECT_EQ(feedPieces(stream, {c.heard}).reply, c.answer);
    }
}

// requestOurs emits WILL and leaves the option unanswered. A DO confirms it without a reply, since
// it answers our own request. A DONT turns it off and is acknowledged with WONT.
TEST(TelnetStream, AnOptionAskedForIsOnUntilThePeerRefusesIt) {
    TelnetStream agreed = clientStream();
    Bytes request;
    agreed.requestOurs(kComPortOption, request);
    EXPECT_EQ(request, (Bytes{kIac, kWill, kComPortOption}));
    EXPECT_FALSE(agreed.oursAnswered(kComPortOption));
    EXPECT_TRUE(feedPieces(agreed, {{kIac, kDo, kComPortOption}}).reply.empty());
    EXPECT_TRUE(agreed.oursAnswered(kComPortOption));
    EXPECT_TRUE(agreed.oursOn(kComPortOption));

    TelnetStream refused = clientStream();
    refused.requestOurs(kComPortOption, request);
    EXPECT_EQ(feedPieces(refused, {{kIac, kDont, kComPortOption}}).reply, (Bytes{kIac, kWont, kComPortOption}));
    EXPECT_TRUE(refused.oursAnswered(kComPortOption));
    EXPECT_FALSE(refused.oursOn(kComPortOption));
}

// A 100000-byte payload may keep at most 64 bytes. IAC SE still ends the subnegotiation, and the
// 0x61 after it is data.
TEST(TelnetStream, AnOverlongSubnegotiationIsCutNotGrown) {
    TelnetStream stream = clientStream();
    Bytes wire{kIac, kSb, kComPortOption};
    wire.insert(wire.end(), 100000, 0x55);
    wire.insert(wire.end(), {kIac, kSe, 0x61});
    const Fed fed = feedPieces(stream, {wire});
    EXPECT_EQ(fed.data, Bytes{0x61});
    ASSERT_EQ(fed.subnegotiations.size(), 1u);
    EXPECT_LE(fed.subnegotiations[0].payload.size(), 64u);
}

}  // namespace
}  // namespace platform::comm

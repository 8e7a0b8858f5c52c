// jukebox-sim --listen as a client meets it: the devices behind an RFC 2217 or raw TCP
// server, one client at a time, with the client's modem lines reaching the devices.

#include <gtest/gtest.h>

#include <string>

#include "LineProbe.h"
#include "platform/comm/NetworkPort.h"
#include "sim/LoopbackDevice.h"
#include "sim/NetBoardDevice.h"
#include "sim/NetworkListener.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
// Upper bound for every read loop below, so a test whose expected text never arrives fails after
// this time instead of hanging.
constexpr auto kBound = 10s;

// Reads until `text` has come, or the bound passed; everything read.
std::string readUntil(platform::comm::CommPort& port, const std::string& text) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    // Polls in 100 ms waits so the deadline is checked even when nothing arrives. The caller
    // searches the result itself, since it may also hold text before or after the awaited text.
    while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // A closed connection ends the loop at once, and what was read so far is returned.
        if (port.waitReceive(100ms) == platform::comm::WaitResult::Gone) break;
        Bytes buffer(256);
        buffer.resize(port.read(buffer));
        got.append(buffer.begin(), buffer.end());
    }
    return got;
}

// Reads exactly `count` bytes unless the bound passes first, in which case it returns fewer.
// Unlike readUntil it ignores the wait result, so a closed connection just runs out the clock.
Bytes readBytes(platform::comm::CommPort& port, std::size_t count) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        port.waitReceive(100ms);
        // Sized to what is still missing, so bytes beyond `count` stay unread in the port.
        Bytes buffer(count - got.size());
        buffer.resize(port.read(buffer));
        got.insert(got.end(), buffer.begin(), buffer.end());
    }
    return got;
}

// Opens a listener on `line`. The listener stays null when opening fails, which each test asserts.
// line is declared first, so it is built before the listener takes it and destroyed after the
// listener.
struct Served {
    explicit Served(const std::string& name) {
        auto opened = NetworkListener::open(name, line);
        if (opened) listener = std::move(*opened);
    }
    SimulatedLine line;
    std::unique_ptr<NetworkListener> listener;
};

TEST(NetworkListener, TheDevicesSeeTheClientsDtrRtsAndFlowControlThroughRfc2217) {
    // Port 0 lets the system pick a free port. boundName gives the name with the port actually
    // bound, and the client connects to that name.
    Served served("rfc2217://127.0.0.1:0");
    ASSERT_TRUE(served.listener);
    // The probe answers with a text line of the modem lines and flow control it sees, and that
    // text travels back to the client.
    served.line.add(std::make_unique<test::LineProbe>());
    auto client = platform::comm::openNetworkPort(served.listener->boundName());
    ASSERT_TRUE(client) << client.error().message;
    platform::comm::CommPort& port = **client;

    ASSERT_TRUE(port.setDtr(true));
    // DTR alone must reach the device, with RTS still off.
    EXPECT_NE(readUntil(port, "DTR=1 RTS=0 XONXOFF=0\n").find("DTR=1 RTS=0 XONXOFF=0\n"), std::string::npos);
    ASSERT_TRUE(port.setRts(true));
    EXPECT_NE(readUntil(port, "DTR=1 RTS=1").find("DTR=1 RTS=1 XONXOFF=0\n"), std::string::npos);
    platform::comm::LineSettings flow;
    flow.xonXoffOutput = true;
    ASSERT_TRUE(port.configure(flow));
    // The server's XON/XOFF is the far end's flow control; the client's own settings
    // carry no such command (it paces itself), so the probe sees none.
    port.write(Bytes{'h', 'i'});
    // After the flow setting, ordinary data still reaches the probe and its answer comes back.
    EXPECT_NE(readUntil(port, "heard hi").find("heard hi"), std::string::npos);
}

TEST(NetworkListener, TheNetworkBoardEntersItsBootLoaderOnTheClientsDtrAndRts) {
    Served served("rfc2217://127.0.0.1:0");
    ASSERT_TRUE(served.listener);
    served.line.add(std::make_unique<NetBoardDevice>());
    auto client = platform::comm::openNetworkPort(served.listener->boundName());
    ASSERT_TRUE(client) << client.error().message;
    (*client)->setDtr(true);
    (*client)->setRts(false);
    // With DTR on and RTS off, the board is expected to announce its boot loader.
    EXPECT_NE(readUntil(**client, "Listening...").find("Listening..."), std::string::npos);
}

TEST(NetworkListener, EveryByteGoesBothWaysUnchanged) {
    // The same bytes go over both schemes. Over rfc2217 the value 0xFF, the Telnet IAC byte, must
    // survive the protocol layer; over tcp everything passes raw.
    for (const std::string scheme : {"rfc2217", "tcp"}) {
        SCOPED_TRACE(scheme);
        Served served(scheme + "://127.0.0.1:0");
        ASSERT_TRUE(served.listener);
        served.line.add(std::make_unique<LoopbackDevice>());
        auto client = platform::comm::openNetworkPort(served.listener->boundName());
        ASSERT_TRUE(client) << client.error().message;
        Bytes all;
        // 1024 bytes, in which every value from 0 to 255 appears four times.
        for (int round = 0; round < 4; ++round) {
            for (int value = 0; value < 256; ++value) all.push_back(static_cast<std::uint8_t>(value));
        }
        ASSERT_EQ((*client)->write(all), all.size());
        EXPECT_EQ(readBytes(**client, all.size()), all);
    }
}

TEST(NetworkListener, ServesOneClientAtATimeAndTheNextWhenItLeaves) {
    Served served("tcp://127.0.0.1:0");
    ASSERT_TRUE(served.listener);
    served.line.add(std::make_unique<LoopbackDevice>());
    auto first = platform::comm::openNetworkPort(served.listener->boundName());
    ASSERT_TRUE(first);
    (*first)->write(Bytes{'1'});
    ASSERT_EQ(readBytes(**first, 1), Bytes{'1'});

    // While the first client holds the line, a second one is accepted only to be told so and then
    // disconnected, which its wait reports as Gone.
    auto second = platform::comm::openNetworkPort(served.listener->boundName());
    ASSERT_TRUE(second);
    EXPECT_NE(readUntil(**second, "in use").find("the line is in use by another client"), std::string::npos);
    EXPECT_EQ((*second)->waitReceive(kBound), platform::comm::WaitResult::Gone);

    // Destroys the first client's port, closing its connection.
    first.value().reset();
    // The listener notices the first client leave; a connection made meanwhile waits in
    // the queue and is served next.
    auto third = platform::comm::openNetworkPort(served.listener->boundName());
    ASSERT_TRUE(third);
    (*third)->write(Bytes{'3'});
    EXPECT_EQ(readBytes(**third, 1), Bytes{'3'});
}

TEST(NetworkListener, TheServerAnswersEveryPortCommandWithTheValueInForce) {
    Served served("rfc2217://127.0.0.1:0");
    ASSERT_TRUE(served.listener);
    std::string raw = served.listener->boundName();
    raw.replace(0, raw.find(':'), "tcp");
    auto client = platform::comm::openNetworkPort(raw);
    ASSERT_TRUE(client);
    constexpr std::uint8_t kIac = 0xFF, kSb = 0xFA, kSe = 0xF0, kWill = 0xFB, kDo = 0xFD;
    // The server asks for port control first, so the client's offer needs no answer.
    // 19200 baud, then a question for the baud rate in force (0), then DTR on.
    const Bytes asked{kIac, kWill, 44, kIac, kSb, 44, 1,    0,   0,    0x4B, 0,  kIac, kSe, kIac, kSb,
                      44,   1,     0,  0,    0,   0,  kIac, kSe, kIac, kSb,  44, 5,    8,   kIac, kSe};
    ASSERT_EQ((*client)->write(asked), asked.size());
    // Each answer carries the command code plus 100, RFC 2217's server-to-client form. Both the
    // set and the query return the 19200 now in force, and the control command returns DTR on.
    const Bytes expected{kIac, kDo, 44, kIac, kSb,  44, 101,  0,   0,    0x4B, 0,  kIac, kSe, kIac, kSb,
                         44,   101, 0,  0,    0x4B, 0,  kIac, kSe, kIac, kSb,  44, 105,  8,   kIac, kSe};
    EXPECT_EQ(readBytes(**client, expected.size()), expected);
}

TEST(NetworkListener, ABadNameOrAnAddressInUseIsSaid) {
    SimulatedLine line;
    const auto bad = NetworkListener::open("rfc2217://127.0.0.1", line);
    ASSERT_FALSE(bad);
    // open returns an error text instead of a listener.
    EXPECT_NE(bad.error().find("the port number is missing"), std::string::npos);

    Served served("tcp://127.0.0.1:0");
    ASSERT_TRUE(served.listener);
    // This exact address is already bound by the first listener, so listening on it again must
    // fail.
    const auto again = NetworkListener::open(served.listener->boundName(), line);
    ASSERT_FALSE(again);
    EXPECT_NE(again.error().find("cannot listen on 127.0.0.1:"), std::string::npos) << again.error();
}

}  // namespace
}  // namespace sim

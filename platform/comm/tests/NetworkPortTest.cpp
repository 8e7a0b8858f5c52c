// Ports on the network as a terminal server sees them: the bytes on the wire, the
// RFC 2217 commands, and the faults a technician meets (refused, unknown host, no
// answer, the server refusing serial port control, the connection closing).

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "FakeTerminalServer.h"
#include "platform/comm/NetworkPort.h"
#include "platform/comm/PortOpener.h"

namespace platform::comm::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kIac = 0xFF, kSb = 0xFA, kSe = 0xF0, kWill = 0xFB, kWont = 0xFC, kDo = 0xFD, kDont = 0xFE;
constexpr std::uint8_t kComPort = 44;

Bytes command(std::uint8_t code, Bytes value) {
    Bytes out{kIac, kSb, kComPort, code};
    for (const std::uint8_t byte : value) out.push_back(byte);
    out.push_back(kIac);
    out.push_back(kSe);
    return out;
}

// The server accepts and answers the offer of serial port control with `answer` (DO or
// DONT), while the port opens on this thread.
struct Rfc2217Open {
    explicit Rfc2217Open(FakeTerminalServer& server, std::uint8_t answer = kDo, NetworkOpenTimes times = {}) {
        std::thread serverSide([&] {
            if (server.accept()) server.send({kIac, answer, kComPort});
        });
        result.emplace(openNetworkPort(server.name("rfc2217"), times));
        serverSide.join();
    }
    std::optional<OpenResult> result;
};

// A tcp:// port on the server, accepted there; null, failing the test, when either failed.
std::unique_ptr<CommPort> openRawPort(FakeTerminalServer& server) {
    auto opened = openPort(server.name("tcp"));
    if (!opened) {
        ADD_FAILURE() << opened.error().message;
        return nullptr;
    }
    if (!server.accept()) {
        ADD_FAILURE() << "the server saw no client";
        return nullptr;
    }
    return std::move(*opened);
}

// The last byte of the opening commands: SET-CONTROL no flow control.
const Bytes kLastOpeningCommand = command(5, {1});

// An rfc2217:// port on the server, past its opening commands; null, failing the test,
// when it did not open.
std::unique_ptr<CommPort> openRfc2217Port(FakeTerminalServer& server) {
    Rfc2217Open open(server);
    if (!*open.result) {
        ADD_FAILURE() << open.result->error().message;
        return nullptr;
    }
    server.receiveUntil(kLastOpeningCommand);
    return std::move(**open.result);
}

TEST(NetworkPort, RawPortCarriesEveryByteUnchangedBothWaysAndHasNoModemLines) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    const auto opened = openRawPort(server);
    ASSERT_TRUE(opened);
    CommPort& port = *opened;

    const Bytes all = sequence(256);
    EXPECT_EQ(port.write(all), all.size());
    EXPECT_EQ(server.receive(all.size()), all);
    server.send(all);
    EXPECT_EQ(readAll(port, all.size()), all);

    EXPECT_FALSE(port.setDtr(true));
    EXPECT_FALSE(port.setRts(false));
    EXPECT_TRUE(port.configure(LineSettings{}));
    EXPECT_FALSE(port.farEndLines().dtr.has_value());
}

TEST(NetworkPort, Rfc2217OffersPortControlAndSets9600Baud8N1WithFlowControlOff) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    Rfc2217Open open(server);
    ASSERT_TRUE(*open.result) << open.result->error().message;

    const Bytes wire = server.receiveUntil(kLastOpeningCommand);
    EXPECT_TRUE(contains(wire, {kIac, kWill, kComPort}));
    EXPECT_TRUE(contains(wire, {kIac, kWill, 0}));  // binary transmission
    EXPECT_TRUE(contains(wire, command(1, {0x00, 0x00, 0x25, 0x80})));
    EXPECT_TRUE(contains(wire, command(2, {8})));
    EXPECT_TRUE(contains(wire, command(3, {1})));
    EXPECT_TRUE(contains(wire, command(4, {1})));
    EXPECT_TRUE(contains(wire, kLastOpeningCommand));
}

// A server in front of a port without modem lines never acknowledges these; the port
// must not wait for it.
TEST(NetworkPort, Rfc2217DrivesDtrAndRtsWithoutWaitingForAnAcknowledgement) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    const auto opened = openRfc2217Port(server);
    ASSERT_TRUE(opened);
    CommPort& port = *opened;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(port.setDtr(true));
    EXPECT_TRUE(port.setRts(false));
    EXPECT_TRUE(port.setDtr(false));
    EXPECT_TRUE(port.setRts(true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    Bytes expected = command(5, {8});
    for (const Bytes& next : {command(5, {12}), command(5, {9}), command(5, {11})}) {
        expected.insert(expected.end(), next.begin(), next.end());
    }
    EXPECT_EQ(server.receive(expected.size()), expected);
}

TEST(NetworkPort, Rfc2217DoublesFfOnTheWireBothWaysAndTakesTheServersNotifications) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    const auto opened = openRfc2217Port(server);
    ASSERT_TRUE(opened);
    CommPort& port = *opened;

    EXPECT_EQ(port.write(Bytes{0x01, 0xFF, 0x02, 0xFF}), 4u);
    EXPECT_EQ(server.receive(6), (Bytes{0x01, 0xFF, 0xFF, 0x02, 0xFF, 0xFF}));

    // Data with a doubled FF, a modem state notification with an FF in it, and a request
    // to send the terminal type, which the port declines.
    Bytes fromServer{0x41, kIac, kIac};
    const Bytes notification = command(107, {0xFF, 0xFF});
    fromServer.insert(fromServer.end(), notification.begin(), notification.end());
    fromServer.insert(fromServer.end(), {0x42, kIac, kDo, 24, 0x43});
    server.send(fromServer);
    EXPECT_EQ(readAll(port, 4), (Bytes{0x41, 0xFF, 0x42, 0x43}));
    EXPECT_EQ(server.receive(3), (Bytes{kIac, kWont, 24}));
}

TEST(NetworkPort, AServerRefusingPortControlIsRefusedNamingTheRawPort) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    Rfc2217Open open(server, kDont);
    ASSERT_FALSE(*open.result);
    EXPECT_NE(open.result->error().message.find("refuses RFC 2217"), std::string::npos);
    EXPECT_NE(open.result->error().message.find(server.name("tcp")), std::string::npos) << open.result->error().message;
}

TEST(NetworkPort, AServerThatNeverAnswersTheOfferIsRefusedAfterTheNegotiationTime) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    const auto opened = openNetworkPort(server.name("rfc2217"), {.negotiation = 100ms});
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("did not answer"), std::string::npos);
    EXPECT_NE(opened.error().message.find(server.name("tcp")), std::string::npos) << opened.error().message;
}

// ser2net does this when another client holds the port: it answers the negotiation,
// says why in plain text and closes.
TEST(NetworkPort, AServerClosingAtOnceIsSaidInItsOwnWords) {
    for (const std::string said : {"", "Port already in use\r\n"}) {
        FakeTerminalServer server;
        ASSERT_TRUE(server.ok());
        std::thread serverSide([&] {
            if (!server.accept()) return;
            Bytes answer{kIac, kDo, kComPort};
            for (const char c : said) answer.push_back(static_cast<std::uint8_t>(c));
            server.sendAndClose(answer);
        });
        const auto opened = openNetworkPort(server.name("rfc2217"));
        serverSide.join();
        ASSERT_FALSE(opened);
        const std::string expected =
            "the server at 127.0.0.1:" + std::to_string(server.port()) + " closed the connection at once" +
            (said.empty() ? ": is its port in use by another client?" : ", saying \"Port already in use\"");
        EXPECT_EQ(opened.error().message, expected);
    }
}

TEST(NetworkPort, ARefusedConnectionNamesHostAndPort) {
    int freePort = 0;
    {
        FakeTerminalServer closedAgain;
        ASSERT_TRUE(closedAgain.ok());
        freePort = closedAgain.port();
    }
    const std::string endpoint = "127.0.0.1:" + std::to_string(freePort);
    for (const std::string scheme : {"tcp://", "rfc2217://"}) {
        const auto opened = openPort(scheme + endpoint);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().message,
                  "the connection to " + endpoint +
                      " was refused: is the port number right, and is the terminal server running?");
    }
}

TEST(NetworkPort, AnUnknownHostIsSaidSo) {
    const auto opened = openPort("rfc2217://no-such-host.invalid:7000");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("the host no-such-host.invalid is unknown"), std::string::npos)
        << opened.error().message;
}

// A listener whose queue is full drops the connection request: the connect never
// completes, as with a host that is off.
TEST(NetworkPort, AConnectWithoutAnswerEndsAfterItsTimeNamingHostAndPort) {
    FakeTerminalServer server("127.0.0.1", 0);
    ASSERT_TRUE(server.ok());
    std::vector<OpenResult> fillers;
    std::optional<OpenResult> lastTry;
    for (int i = 0; i < 4; ++i) {
        OpenResult opened = openNetworkPort(server.name("tcp"), {.connect = 300ms});
        if (!opened) {
            lastTry.emplace(std::move(opened));
            break;
        }
        fillers.push_back(std::move(opened));
    }
    ASSERT_TRUE(lastTry.has_value()) << "the listener's queue never filled";
    EXPECT_EQ(lastTry->error().message, "no answer from 127.0.0.1:" + std::to_string(server.port()) +
                                            " within 0.3 seconds: is the host on, and does the network let the "
                                            "port through?");
}

TEST(NetworkPort, ThePeerClosingIsTheDeviceGoing) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    Rfc2217Open open(server);
    ASSERT_TRUE(*open.result) << open.result->error().message;
    CommPort& port = ***open.result;
    server.send({0x30});
    server.closeClient();
    EXPECT_EQ(port.waitReceive(kGenerous), WaitResult::Received);
    EXPECT_EQ(readAll(port, 1), Bytes{0x30});
    EXPECT_EQ(port.waitReceive(kGenerous), WaitResult::Gone);
    expectGoneWaitsDoNotSpin(port);
    EXPECT_LT(port.write(Bytes{1, 2, 3}), 3u);
}

TEST(NetworkPort, IPv6AddressesAndHostNamesConnect) {
    FakeTerminalServer v6("::1");
    if (v6.ok()) {
        auto opened = openPort(v6.name("tcp"));
        ASSERT_TRUE(opened) << opened.error().message;
        ASSERT_TRUE(v6.accept());
        EXPECT_EQ((*opened)->write(Bytes{7}), 1u);
        EXPECT_EQ(v6.receive(1), Bytes{7});
    }
    FakeTerminalServer v4;
    ASSERT_TRUE(v4.ok());
    auto opened = openPort("tcp://localhost:" + std::to_string(v4.port()));
    ASSERT_TRUE(opened) << opened.error().message;
}

TEST(NetworkPort, XoffFromTheFarEndHoldsWritesUntilXon) {
    FakeTerminalServer server;
    ASSERT_TRUE(server.ok());
    const auto opened = openRawPort(server);
    ASSERT_TRUE(opened);
    CommPort& port = *opened;
    LineSettings settings;
    settings.xonXoffOutput = true;
    ASSERT_TRUE(port.configure(settings));

    server.send({kXoff});
    ASSERT_EQ(port.waitReceive(100ms), WaitResult::TimedOut);  // XOFF is no data
    EXPECT_EQ(port.write(Bytes{1, 2, 3}, 100ms), 0u);
    EXPECT_TRUE(server.receive(1, 100ms).empty());
    server.send({kXon, 0x55});
    EXPECT_EQ(port.write(Bytes{1, 2, 3}, kGenerous), 3u);
    EXPECT_EQ(server.receive(3), (Bytes{1, 2, 3}));
    EXPECT_EQ(readAll(port, 1), Bytes{0x55});
}

}  // namespace
}  // namespace platform::comm::test

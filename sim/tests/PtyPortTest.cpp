/*
 * Checks the pseudo-terminal port the simulator serves on. Bytes cross it unaltered in both
 * directions, it reports false for DTR and RTS, a wake ends a wait, and a tool may close and
 * reopen the slave side while one LineServer keeps answering. Each test opens its own PtyPort, and
 * the tool side is a TerminalClient on slavePath().
 */
#include <gtest/gtest.h>

#include "ReplyFrame.h"
#include "TerminalClient.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/PtyPort.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
constexpr auto kBound = 5s;

TEST(PtyPort, BytesTravelUnchangedBothWays) {
    auto opened = PtyPort::open();
    ASSERT_TRUE(opened) << opened.error();
    PtyPort& port = *opened.value();
    // Modem lines cannot be set through this port, so both calls report false.
    EXPECT_FALSE(port.setDtr(true));
    EXPECT_FALSE(port.setRts(true));

    test::TerminalClient tool(port.slavePath());
    ASSERT_TRUE(tool.isOpen());
    // CR, LF, control characters and bytes with the top bit set pass untouched.
    const std::vector<std::uint8_t> bytes{0x85, '\r', '\n', 0x03, 0x11, 0x13, 0x7F, 0xFF, 0x00};
    ASSERT_TRUE(tool.send(bytes));
    std::vector<std::uint8_t> received;
    // The bytes may come in over several reads, and each wait must report Received within the
    // bound.
    while (received.size() < bytes.size()) {
        ASSERT_EQ(port.waitReceive(kBound), platform::comm::WaitResult::Received);
        std::uint8_t buffer[64];
        received.insert(received.end(), buffer, buffer + port.read(buffer));
    }
    EXPECT_EQ(received, bytes);

    ASSERT_EQ(port.write(bytes, 1000ms), bytes.size());
    EXPECT_EQ(tool.readFrame(kBound), bytes);  // the 0x00 at the end ends the read
}

TEST(PtyPort, WakeEndsAWaitAndNothingArrivingTimesOut) {
    auto opened = PtyPort::open();
    ASSERT_TRUE(opened) << opened.error();
    opened.value()->wake();
    EXPECT_EQ(opened.value()->waitReceive(60s), platform::comm::WaitResult::Woken);
    // The earlier wake was used up by the first wait, so a zero wait now finds nothing and times
    // out.
    EXPECT_EQ(opened.value()->waitReceive(0ms), platform::comm::WaitResult::TimedOut);
}

TEST(PtyPort, ToolCanCloseAndReopenBetweenSessions) {
    auto opened = PtyPort::open();
    ASSERT_TRUE(opened) << opened.error();
    SimulatedLine line;
    ControllerConfig config;
    config.id = 5;
    config.kind = ControllerKind::Halvex;
    line.add(std::make_unique<ControllerDevice>(config));
    LineServer server(*opened.value(), line);

    // Each session's client closes the slave side when it goes out of scope at the end of the
    // iteration, and the next session opens it again.
    for (int session = 0; session < 3; ++session) {
        test::TerminalClient tool(opened.value()->slavePath());
        ASSERT_TRUE(tool.isOpen()) << session;
        ASSERT_TRUE(tool.send(test::requestFrame(0x85, "1011")));
        const auto frame = tool.readFrame(kBound);
        ASSERT_TRUE(frame) << session;
        const auto reply = test::readReply(*frame, RequestForm::Numeric);
        ASSERT_TRUE(reply) << session;
        EXPECT_EQ(reply->data, "HALVEX V2.07 #05");
    }
}

}  // namespace
}  // namespace sim

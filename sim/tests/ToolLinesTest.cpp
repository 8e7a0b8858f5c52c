// What a device sees of the tool's side of the line on the virtual wire, as the probe
// device shows it in the bytes it sends back; and a device pacing the tool with XOFF
// and XON in its plan.
#include <gtest/gtest.h>

#include <functional>

#include "LineProbe.h"
#include "ScriptedPort.h"
#include "platform/comm/VirtualWire.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
constexpr auto kBound = 5s;

class ToolLinesTest : public ::testing::Test {
protected:
    ToolLinesTest() { line.add(std::make_unique<test::LineProbe>()); }

    // The next text line the devices sent, newline included; what came when the bound passed.
    std::string nextLine() {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline && !text.ends_with('\n')) {
            if (tool.waitReceive(100ms) != platform::comm::WaitResult::Received) {
                continue;
            }
            std::uint8_t byte = 0;
            while (!text.ends_with('\n') && tool.read(std::span(&byte, 1)) == 1) {
                text += static_cast<char>(byte);
            }
        }
        return text;
    }

    platform::comm::VirtualWirePair wire = platform::comm::makeVirtualWire();
    SimulatedLine line;
    LineServer server{*wire.second, line};
    platform::comm::CommPort& tool = *wire.first;
};

TEST_F(ToolLinesTest, EveryChangeOfDtrRtsAndFlowControlReachesTheDevices) {
    struct Step {
        std::function<void(platform::comm::CommPort&)> change;
        const char* seen;
    };
    const Step steps[] = {
        {[](auto& port) { port.setRts(true); }, "DTR=0 RTS=1 XONXOFF=0\n"},  // as a line is created
        {[](auto& port) { port.setDtr(true); }, "DTR=1 RTS=1 XONXOFF=0\n"},
        {[](auto& port) { port.setRts(false); }, "DTR=1 RTS=0 XONXOFF=0\n"},  // DTR on, RTS off
        {[](auto& port) { ASSERT_TRUE(port.configure({.xonXoffOutput = true})); }, "DTR=1 RTS=0 XONXOFF=1\n"},
        {[](auto& port) { port.setDtr(false); }, "DTR=0 RTS=0 XONXOFF=1\n"},
        {[](auto& port) { ASSERT_TRUE(port.configure({})); }, "DTR=0 RTS=0 XONXOFF=0\n"},
    };
    for (const Step& step : steps) {
        step.change(tool);
        EXPECT_EQ(nextLine(), step.seen);
    }
}

TEST_F(ToolLinesTest, AChangeIsHeardBeforeTheBytesSentAfterIt) {
    tool.setDtr(true);
    tool.write(Bytes{'a', 'b', 'c'});
    EXPECT_EQ(nextLine(), "DTR=1 RTS=0 XONXOFF=0\n");
    EXPECT_EQ(nextLine(), "heard abc\n");
}

TEST_F(ToolLinesTest, XoffInTheDevicesPlanHoldsTheToolUntilXon) {
    ASSERT_TRUE(tool.configure({.xonXoffOutput = true}));
    EXPECT_EQ(nextLine(), "DTR=0 RTS=0 XONXOFF=1\n");
    tool.write(Bytes{'S'});
    EXPECT_EQ(nextLine(), "held\n");  // the XOFF before it acted on the tool, not as data
    EXPECT_EQ(tool.write(Bytes{'a', 'b', 'c'}, 50ms), 0U);

    tool.setDtr(true);  // the probe answers a change of the lines with XON
    EXPECT_EQ(tool.write(Bytes{'a', 'b', 'c'}, kBound), 3U);
    EXPECT_EQ(nextLine(), "DTR=1 RTS=0 XONXOFF=1\n");
    EXPECT_EQ(nextLine(), "heard abc\n");
}

TEST(ToolLinesAnnounced, EachAnnouncementReachesTheDevicesEvenOfLinesAsTheyWere) {
    // On a port that shows no lines, as jukebox-sim's USR1 does for each download.
    SimulatedLine line;
    line.add(std::make_unique<test::LineProbe>());
    test::ScriptedPort port;
    LineServer server(port, line);
    const std::string seen = "DTR=1 RTS=0 XONXOFF=0\n";
    server.announceLines({.dtr = true, .rts = false});
    ASSERT_TRUE(port.waitForWritten(seen.size(), kBound));
    server.announceLines({.dtr = true, .rts = false});
    ASSERT_TRUE(port.waitForWritten(2 * seen.size(), kBound));
    const Bytes written = port.written();
    EXPECT_EQ(std::string(written.begin(), written.end()), seen + seen);
}

}  // namespace
}  // namespace sim

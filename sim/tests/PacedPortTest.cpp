// The paced pseudo-terminal jukebox-sim serves on: a request and its reply take their
// time on the wire (never less), the device its turnaround, and the speed and framing
// are the ones the tool set. These tests run in real time and last milliseconds.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <mutex>

#include "ReplyFrame.h"
#include "TerminalClient.h"
#include "platform/comm/CharacterTime.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"
#include "sim/PacedPort.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// Character time at 9600 baud with ten bits per character: 1e9 × 10 / 9600 gives 1,041,666 ns
// after truncation.
constexpr auto k9600 = std::chrono::nanoseconds(1'041'666);

class PacedPortTest : public ::testing::Test {
protected:
    // nullopt runs the line at the speed the tool sets on the slave side, 0 delivers at once, and
    // any other value fixes the speed.
    void serve(std::optional<unsigned> baud) {
        auto opened = PtyPort::open();
        ASSERT_TRUE(opened) << opened.error();
        pty = std::move(opened).value();
        ControllerConfig config;
        config.id = 5;
        config.kind = ControllerKind::Halvex;
        line.add(std::make_unique<ControllerDevice>(config));
        // An empty optional compares unequal to 0, so the turnaround is set for nullopt and for
        // any nonzero speed, and left out only for baud 0.
        if (baud != 0U) line.setDefaultTurnaround(kPacedTurnaround);
        // Every stretch the paced port reports is kept for the test to inspect. The callback
        // appends under the mutex, and the test reads under the same lock.
        paced = std::make_unique<PacedPort>(*pty, lineCharacterTime(*pty, baud), [this](const PacedPort::Stretch& s) {
            std::lock_guard lock(mutex);
            stretches.push_back(s);
        });
        server = std::make_unique<LineServer>(*paced, line);
        client = std::make_unique<test::TerminalClient>(pty->slavePath());
        ASSERT_TRUE(client->isOpen());
    }

    // Sends the identity request to id 5; the time until its whole reply was read.
    Clock::duration askIdentity() {
        const auto request = test::requestFrame(0x85, "1011");
        requestBytes = request.size();
        // Timed from before the send, so the result covers the request's wire time, the turnaround
        // and the reply's wire time.
        const auto sent = Clock::now();
        EXPECT_TRUE(client->send(request));
        const auto reply = client->readFrame(5s);
        const auto done = Clock::now();
        EXPECT_TRUE(reply);
        replyBytes = reply ? reply->size() : 0;
        return done - sent;
    }

    // The client and server are released first. Member destruction alone would destroy stretches
    // and mutex before the server, whose callback uses them.
    ~PacedPortTest() override {
        client.reset();
        server.reset();
    }

    std::unique_ptr<PtyPort> pty;
    SimulatedLine line;
    std::unique_ptr<PacedPort> paced;
    std::unique_ptr<LineServer> server;
    std::unique_ptr<test::TerminalClient> client;
    std::mutex mutex;
    std::vector<PacedPort::Stretch> stretches;
    std::size_t requestBytes = 0;
    std::size_t replyBytes = 0;
};

TEST_F(PacedPortTest, ARequestAndItsReplyTakeTheirWireTimeAndTheDeviceItsTurnaround) {
    serve(std::nullopt);
    const auto elapsed = askIdentity();
    ASSERT_EQ(replyBytes, 28u);
    // Only a lower bound. For example, the 10-byte request and the 28-byte reply give 38 ×
    // 1,041,666 ns plus the turnaround.
    EXPECT_GE(elapsed, (requestBytes + replyBytes) * k9600 + kPacedTurnaround);

    std::lock_guard lock(mutex);
    ASSERT_EQ(stretches.size(), 2u);
    const PacedPort::Stretch& request = stretches[0];
    const PacedPort::Stretch& reply = stretches[1];
    EXPECT_EQ(request.direction, PacedPort::Direction::ToDevice);
    EXPECT_EQ(request.bytes, requestBytes);
    // Equality, not a bound: each stretch lasts exactly its byte count times the character time.
    EXPECT_EQ(request.end - request.start, requestBytes * k9600);
    EXPECT_EQ(reply.direction, PacedPort::Direction::ToTool);
    EXPECT_EQ(reply.end - reply.start, replyBytes * k9600);
    // The gap between the end of the request and the start of the reply holds the device's
    // turnaround.
    EXPECT_GE(reply.start - request.end, kPacedTurnaround);
    EXPECT_EQ(request.start, request.handedOver);  // the wire was free
}

TEST_F(PacedPortTest, BaudZeroDeliversAtOnceAndTheDeviceAnswersAtOnce) {
    serve(0U);
    askIdentity();
    ASSERT_EQ(replyBytes, 28u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(stretches.size(), 2u);
    for (const PacedPort::Stretch& s : stretches) {
        // With baud 0, every stretch starts when it is handed over and has no length.
        EXPECT_EQ(s.start, s.handedOver);
        EXPECT_EQ(s.end, s.start);
    }
}

TEST_F(PacedPortTest, TheLineRunsAtTheSpeedAndFramingTheToolSet) {
    serve(std::nullopt);
    EXPECT_EQ(platform::comm::characterTime(pty->toolSettings()), k9600);  // before the tool sets any

    const int tool = ::open(pty->slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(tool, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(tool, &settings), 0);
    ::cfsetspeed(&settings, B2400);
    // With two stop bits the test expects eleven bits per character: a start bit, eight data bits
    // and two stop bits.
    settings.c_cflag |= CSTOPB;
    ASSERT_EQ(::tcsetattr(tool, TCSANOW, &settings), 0);
    // Read while the tool's descriptor is still open.
    const platform::comm::LineSettings seen = pty->toolSettings();
    ::close(tool);
    EXPECT_EQ(seen.baud, 2400u);
    EXPECT_EQ(seen.stopBits, 2u);
    const auto elevenBits = std::chrono::nanoseconds(1'000'000'000LL * 11 / 2400);
    EXPECT_EQ(platform::comm::characterTime(seen), elevenBits);
    // 19200 is 8 × 2400, so the same 11-bit frame takes an eighth as long: 4,583,333 / 8 = 572,916
    // ns, which is also 11e9 / 19200 truncated.
    EXPECT_EQ(lineCharacterTime(*pty, 19200U)(), elevenBits / 8);  // --baud wins, the framing stays
}

}  // namespace
}  // namespace sim

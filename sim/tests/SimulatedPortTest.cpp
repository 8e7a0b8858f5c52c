// The "sim:" port scheme: a port name opens simulated devices the tool talks to as to a
// serial line.
#include <gtest/gtest.h>

#include <chrono>

#include "ReplyFrame.h"
#include "platform/comm/PortOpener.h"
#include "sim/SimulatedLine.h"
#include "sim/SimulatedPort.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// Reads until a terminator 0x00 arrives (or the bound passes).
std::vector<std::uint8_t> readFrame(platform::comm::CommPort& port) {
    std::vector<std::uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        // Any result other than Received, Gone included, just retries until the deadline.
        if (port.waitReceive(100ms) != platform::comm::WaitResult::Received) continue;
        std::uint8_t buffer[80];
        const auto n = port.read(buffer);
        got.insert(got.end(), buffer, buffer + n);
        // Only a read whose last byte is 0x00 stops the loop.
        if (!got.empty() && got.back() == 0x00) break;
    }
    return got;
}

TEST(SimulatedPortTest, DemoLineAnswersTheDefaultDeviceAndTheScanIds) {
    // Makes openPort hand names with the sim scheme to the simulator; the scheme is unregistered
    // again at the end.
    registerSimScheme();
    auto opened = platform::comm::openPort("sim:");
    ASSERT_TRUE(opened) << opened.error().message;
    struct Case {
        std::uint8_t address;
        const char* request;
        RequestForm form;
        const char* header;
    };
    // Numeric requests have a four-digit header, while the letter form has a single character.
    const Case cases[] = {
        {0xBF, "1020", RequestForm::Numeric, "1020"},  // Pavona, the tool's default
        {0x83, "1011", RequestForm::Numeric, "1011"},
        {0x8C, "!", RequestForm::Letter, "!"},
    };
    for (const auto& c : cases) {
        const auto request = test::requestFrame(c.address, c.request);
        ASSERT_EQ(opened.value()->write(request), request.size());
        // The header echoes the request, and every case expects status 00 and a correct checksum.
        const auto reply = test::readReply(readFrame(*opened.value()), c.form);
        ASSERT_TRUE(reply) << c.request;
        EXPECT_EQ(reply->address, c.address);
        EXPECT_EQ(reply->header, c.header);
        EXPECT_EQ(reply->status, "00");
        EXPECT_TRUE(reply->checksumRight);
    }
    platform::comm::unregisterScheme("sim");
}

TEST(SimulatedPortTest, PacedDemoLineAnswersAtTheLinesSpeedAfterTheTurnaround) {
    // openSimulatedPort takes the part after "sim:".
    auto opened = openSimulatedPort("paced");  // "sim:paced", as the run command uses it
    ASSERT_TRUE(opened) << opened.error().message;
    const auto request = test::requestFrame(0xBF, "1011");  // Pavona, the tool's default
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(opened.value()->write(request), request.size());
    const auto reply = readFrame(*opened.value());
    const auto elapsed = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(test::readReply(reply, RequestForm::Numeric));
    // 1041 µs is the 9600 baud character time of ten bits, rounded down, so the bound stays a
    // lower bound.
    EXPECT_GE(elapsed, (request.size() + reply.size()) * std::chrono::microseconds(1041) + kPacedTurnaround);
}

TEST(SimulatedPortTest, PacedLineRunsBothWaysAtTheSpeedTheToolSet) {
    auto opened = openSimulatedPort("controller:5:halvex+paced");
    ASSERT_TRUE(opened) << opened.error().message;
    // The tool sets 2400 baud, and the paced line must follow it in both directions.
    ASSERT_TRUE(opened.value()->configure({.baud = 2400}));
    const auto request = test::requestFrame(0x85, "1011");
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(opened.value()->write(request), request.size());
    const auto reply = readFrame(*opened.value());
    const auto elapsed = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(test::readReply(reply, RequestForm::Numeric));
    // 4166 µs is ten bits at 2400 baud, 1e7 / 2400 rounded down. No turnaround is added to this
    // bound.
    EXPECT_GE(elapsed, (request.size() + reply.size()) * std::chrono::microseconds(4166));
}

TEST(SimulatedPortTest, BadDescriptionIsRefusedWithTheReason) {
    const auto opened = openSimulatedPort("controller:3:toaster");
    EXPECT_FALSE(opened);
    // The error quotes the description it refused.
    EXPECT_NE(opened.error().message.find("controller:3:toaster"), std::string::npos);
}

TEST(SimulatedPortTest, TwoDevicesWithOneIdAreRefused) {
    // Both controllers have id 3, so a request to 3 would get two answers, and opening is refused.
    const auto opened = openSimulatedPort("controller:3:irlend+controller:3:halvex+paced");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("two devices with id 3 would answer at once"), std::string::npos);
}

}  // namespace
}  // namespace sim

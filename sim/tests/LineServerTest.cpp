#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "ReplyFrame.h"
#include "ScriptedPort.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
constexpr auto kBound = 5s;

ControllerConfig controller(unsigned id, ControllerKind kind) {
    ControllerConfig config;
    config.id = id;
    config.kind = kind;
    return config;
}

TEST(LineServer, OnlyTheAddressedDeviceOnASharedLineAnswers) {
    SimulatedLine line;
    line.add(std::make_unique<ControllerDevice>(controller(0, ControllerKind::Irlend)));
    line.add(std::make_unique<ControllerDevice>(controller(5, ControllerKind::Halvex)));
    line.add(std::make_unique<ControllerDevice>(controller(12, ControllerKind::Jostra)));
    test::ScriptedPort port;
    LineServer server(port, line);

    port.deliver(test::requestFrame(0x85, "1011"));
    ASSERT_TRUE(port.waitForWritten(28, kBound));
    auto reply = test::readReply(port.written(), RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data, "HALVEX V2.07 #05");

    // The probe to id 5 and a request to an empty id get no answer; the probe to 12 does.
    port.deliver(test::requestFrame(0x85, "!"));
    port.deliver(test::requestFrame(0x87, "1011"));
    port.deliver(test::requestFrame(0x8C, "!"));
    ASSERT_TRUE(port.waitForWritten(28 + 33, kBound));
    const Bytes all = port.written();
    reply = test::readReply(Bytes(all.begin() + 28, all.end()), RequestForm::Letter);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->address, 0x8C);
    EXPECT_EQ(reply->data, "SN004712JOSTRA V1.02 #12");
}

TEST(LineServer, WritesChunksSeparatelyWithTheirPauses) {
    ControllerConfig config = controller(5, ControllerKind::Halvex);
    config.faults.chunks = ChunkFault{8, 30ms, {}};
    SimulatedLine line;
    line.add(std::make_unique<ControllerDevice>(config));
    test::ScriptedPort port;
    LineServer server(port, line);

    port.deliver(test::requestFrame(0x85, "1011"));
    ASSERT_TRUE(port.waitForWritten(28, kBound));
    const auto writes = port.writes();
    ASSERT_EQ(writes.size(), 4u);
    for (std::size_t i = 1; i < writes.size(); ++i) {
        EXPECT_GE(writes[i].at - writes[i - 1].at, 30ms) << i;
    }
    EXPECT_TRUE(test::readReply(port.written(), RequestForm::Numeric)->checksumRight);
}

TEST(LineServer, RequestInPiecesIsAnsweredOnce) {
    SimulatedLine line;
    line.add(std::make_unique<ControllerDevice>(controller(5, ControllerKind::Halvex)));
    test::ScriptedPort port;
    LineServer server(port, line);
    const Bytes frame = test::requestFrame(0x85, "1235");
    port.deliver(Bytes(frame.begin(), frame.begin() + 3));
    port.deliver(Bytes(frame.begin() + 3, frame.end()));
    ASSERT_TRUE(port.waitForWritten(16, kBound));
    EXPECT_EQ(test::readReply(port.written(), RequestForm::Numeric)->data, "0001");
}

TEST(LineServer, StateIsInspectedBetweenRequests) {
    SimulatedLine line;
    auto& device = line.add(std::make_unique<ControllerDevice>(controller(5, ControllerKind::Irlend)));
    test::ScriptedPort port;
    LineServer server(port, line);
    port.deliver(test::requestFrame(0x85, "12810008000801020304050607FF"));
    ASSERT_TRUE(port.waitForWritten(12, kBound));
    EXPECT_EQ(line.inspect([&] { return device.state().fram[15]; }), 0xFF);
}

TEST(LineServer, StopDoesNotWaitForAPlannedReply) {
    ControllerConfig config = controller(5, ControllerKind::Halvex);
    config.faults.replyDelay = 600s;
    SimulatedLine line;
    line.add(std::make_unique<ControllerDevice>(config));
    test::ScriptedPort port;
    std::mutex mutex;
    std::condition_variable heardCv;
    bool heard = false;
    LineServer server(port, line, [&](LineServer::Direction direction, std::span<const std::uint8_t>) {
        if (direction == LineServer::Direction::Heard) {
            std::lock_guard lock(mutex);
            heard = true;
            heardCv.notify_all();
        }
    });
    port.deliver(test::requestFrame(0x85, "1011"));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(heardCv.wait_for(lock, kBound, [&] { return heard; }));
    }
    server.stop();  // would hang for ten minutes if it waited for the reply
    EXPECT_TRUE(port.written().empty());
}

TEST(LineServer, EndsWhenThePortIsGone) {
    SimulatedLine line;
    test::ScriptedPort port;
    LineServer server(port, line);
    port.vanish();
    server.stop();  // joins at once; would hang if the thread kept waiting
    SUCCEED();
}

}  // namespace
}  // namespace sim

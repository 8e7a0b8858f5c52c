/*
 * Runs LineServer over a scripted port against a simulated line of controller devices. Requests
 * are delivered as raw bytes, and replies are awaited by byte count and decoded. The last two
 * tests build the server on the heap inside HeardLine, whose callback signals that a request was
 * heard. They then stop it from another thread within a time bound.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "ReplyFrame.h"
#include "ScriptedPort.h"
#include "sim/ControllerDevice.h"
#include "sim/LineServer.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
constexpr auto kBound = 5s;

// This is a local helper: every other field keeps ControllerConfig's defaults.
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
    // 28 bytes is the whole Halvex identification reply; the wait ends once that many have been
    // written.
    ASSERT_TRUE(port.waitForWritten(28, kBound));
    auto reply = test::readReply(port.written(), RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data, "HALVEX V2.07 #05");

    // The probe to id 5 and a request to an empty id get no answer; the probe to 12 does.
    port.deliver(test::requestFrame(0x85, "!"));
    port.deliver(test::requestFrame(0x87, "1011"));
    port.deliver(test::requestFrame(0x8C, "!"));
    // The 33 further bytes are the Jostra probe reply alone, because the silent requests add
    // nothing. The second reply is read from offset 28 because written() still holds the first.
    ASSERT_TRUE(port.waitForWritten(28 + 33, kBound));
    const Bytes all = port.written();
    reply = test::readReply(Bytes(all.begin() + 28, all.end()), RequestForm::Letter);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->address, 0x8C);
    EXPECT_EQ(reply->data, "SN004712JOSTRA V1.02 #12");
}

TEST(LineServer, WritesChunksSeparatelyWithTheirPauses) {
    ControllerConfig config = controller(5, ControllerKind::Halvex);
    // Chunks of 8 bytes with a 30 ms pause send the 28-byte reply as 8, 8, 8 and 4 bytes, hence
    // four writes.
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
    // Splitting the reply must not change its bytes, so the checksum is still right.
    EXPECT_TRUE(test::readReply(port.written(), RequestForm::Numeric)->checksumRight);
}

TEST(LineServer, RequestInPiecesIsAnsweredOnce) {
    SimulatedLine line;
    line.add(std::make_unique<ControllerDevice>(controller(5, ControllerKind::Halvex)));
    test::ScriptedPort port;
    LineServer server(port, line);
    const Bytes frame = test::requestFrame(0x85, "1235");
    // The first 3 bytes alone are not a whole frame. The server keeps them and answers once, after
    // the rest arrives.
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
    // Eight bytes, 01 to 07 and then FF, go to addresses 8 to 15, so the last byte lands at
    // fram[15].
    port.deliver(test::requestFrame(0x85, "12810008000801020304050607FF"));
    ASSERT_TRUE(port.waitForWritten(12, kBound));
    // The state is read through line.inspect instead of directly, because the server's thread is
    // also using the device.
    EXPECT_EQ(line.inspect([&] { return device.state().fram[15]; }), 0xFF);
}

// A line server on a scripted port that tells when it has heard a request. Made on the
// heap, so that a server whose stop hangs can be left to its thread with all it uses.
struct HeardLine {
    SimulatedLine line;
    test::ScriptedPort port;
    std::mutex mutex;
    std::condition_variable heardCv;
    bool heard = false;
    // Declared last, the server is built after the line, port, mutex and flag its callback uses,
    // and destroyed before them.
    std::unique_ptr<LineServer> server = std::make_unique<LineServer>(
        port, line, [this](LineServer::Direction direction, std::span<const std::uint8_t>) {
            // Only Heard calls matter; every other direction is ignored.
            if (direction != LineServer::Direction::Heard) return;
            std::lock_guard lock(mutex);
            heard = true;
            heardCv.notify_all();
        });

    bool waitUntilHeard() {
        std::unique_lock lock(mutex);
        return heardCv.wait_for(lock, kBound, [&] { return heard; });
    }
};

// Stops the server on a thread of its own and waits at most kBound for it, so that a stop
// that hangs fails the test at once. The hanging stop keeps the served line (leaked).
bool stopsInTime(std::unique_ptr<HeardLine>& served) {
    // The promise is shared with the detached thread, so it outlives this function if the stop
    // returns late.
    auto stopped = std::make_shared<std::promise<void>>();
    auto done = stopped->get_future();
    std::thread([line = served.get(), stopped] {
        line->server->stop();
        stopped->set_value();
    }).detach();
    if (done.wait_for(kBound) == std::future_status::ready) return true;
    (void)served.release();
    return false;
}

TEST(LineServer, StopDoesNotWaitForAPlannedReply) {
    ControllerConfig config = controller(5, ControllerKind::Halvex);
    // A 600 s reply delay means the reply is planned but not sent within any test bound.
    config.faults.replyDelay = 600s;
    auto served = std::make_unique<HeardLine>();
    served->line.add(std::make_unique<ControllerDevice>(config));
    served->port.deliver(test::requestFrame(0x85, "1011"));
    // Stopping only after the request was heard makes sure that a reply is pending.
    ASSERT_TRUE(served->waitUntilHeard());
    EXPECT_TRUE(stopsInTime(served)) << "the stop waited for the planned reply";
    if (served) {
        // No reply bytes may have been written before the stop.
        EXPECT_TRUE(served->port.written().empty());
    }
}

TEST(LineServer, EndsWhenThePortIsGone) {
    auto served = std::make_unique<HeardLine>();
    // The port vanishes before anything is delivered; the server must notice this and let stop
    // return.
    served->port.vanish();
    EXPECT_TRUE(stopsInTime(served)) << "the server's thread kept waiting on a port that is gone";
}

}  // namespace
}  // namespace sim

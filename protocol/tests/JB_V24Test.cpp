// The controller line as the controller and the function window meet it: frames on the
// wire, the messages the owner gets, the timeout on the manual clock, the debug trace, and
// the line's end with its window.

#include <gtest/gtest.h>

#include <algorithm>

#include "LineTestSupport.h"
#include "platform/Debug.h"
#include "protocol/LineTraceTexts.h"
#include "protocol/OpenControllerLine.h"
#include "resources/ids/SerialIds.h"
#include "protocol/ReplyFrame.h"
#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"

namespace protocol::testing {
namespace {

using namespace std::chrono_literals;
using serial::testing::TestWire;

const Bytes kIdentityRequest{0x85, '1', '0', '1', '1'};

// A Halvex controller at id 5 with the faults set by `fault`.
sim::ControllerConfig halvex5(void (*fault)(sim::Faults&) = nullptr) {
    sim::ControllerConfig config;
    config.id = 5;
    config.kind = sim::ControllerKind::Halvex;
    if (fault != nullptr) fault(config.faults);
    return config;
}

class ControllerLineTest : public serial::testing::SerialAppTest {
protected:
    ControllerLineTest() {
        TestWire::pointComAt(winApp());
        EXPECT_TRUE(owner.create());
    }
    ~ControllerLineTest() override {
        owner.destroyWindow();  // takes its line with it
        setTraceWindow(nullptr);
    }

    // As every function window opens its line, with the trace window shown.
    JB_V24* openLine(std::chrono::seconds timeout = 5s) {
        setTraceWindow(&traceSink);
        return openControllerLine(owner.handle(), {.timeout = timeout});
    }

    // Reads what the tool wrote, until count bytes came.
    Bytes heardAtFarEnd(std::size_t count) {
        Bytes heard;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (heard.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (wire.farEnd().waitReceive(100ms) != platform::comm::WaitResult::Received) continue;
            Bytes chunk(count - heard.size());
            chunk.resize(wire.farEnd().read(chunk));
            heard.insert(heard.end(), chunk.begin(), chunk.end());
        }
        return heard;
    }

    void sendFromController(const Bytes& bytes) { ASSERT_EQ(wire.farEnd().write(bytes), bytes.size()); }

    // Waits until the line's watch thread has taken `count` bytes in all.
    void untilLineHasTaken(std::size_t count) {
        pumpUntil([&] { return traceSink.byteCount() >= count; });
    }

    TestWire wire;
    RecordingTraceSink traceSink;
    LineOwner owner;
};

TEST_F(ControllerLineTest, IdentityRequestGoesOutAsTenBytesWithChecksumAndTerminator) {
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    // Created with DTR off and RTS on.
    EXPECT_FALSE(wire.farEnd().peerDtr());
    EXPECT_TRUE(wire.farEnd().peerRts());

    EXPECT_EQ(line->SendMessage(kIdentityRequest), 5);
    EXPECT_EQ(heardAtFarEnd(10), (Bytes{0x85, '1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}));
    // The write was complete when SendMessage returned: nothing else is on its way.
    EXPECT_EQ(wire.farEnd().bytesWaiting(), 0u);
}

TEST_F(ControllerLineTest, SilenceGivesExactlyOneTimeoutItsLimitAfterTheSend) {
    JB_V24* line = openLine(5s);
    ASSERT_NE(line, nullptr);
    platform::DebugCapture capture;
    // The send comes in the middle of a second: the time-out counts from it, not from a tick.
    advance(300ms);
    line->SendMessage(kIdentityRequest);

    advance(4999ms);
    EXPECT_TRUE(owner.errors.empty());
    advance(1ms);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0].code, LineError::Timeout);
    EXPECT_EQ(owner.errors[0].lParam, 0);
    EXPECT_TRUE(capture.contains(trace::kTimeout));
    advance(10s);
    EXPECT_EQ(owner.errors.size(), 1u);

    // The next request starts a new wait of its own limit.
    line->SendMessage(kIdentityRequest);
    advance(5s);
    EXPECT_EQ(owner.errors.size(), 2u);
}

TEST_F(ControllerLineTest, ChainedRequestsEachWaitExactlyTheirLimit) {
    // As the auto-detection scans: each time-out sends the next request from its handler.
    JB_V24* line = openLine(1s);
    ASSERT_NE(line, nullptr);
    owner.onError = [&] {
        if (owner.errors.size() < 3) line->SendMessage(kIdentityRequest);
    };
    line->SendMessage(kIdentityRequest);
    advance(2999ms, 1ms * 100);
    EXPECT_EQ(owner.errors.size(), 2u);
    advance(1ms);
    EXPECT_EQ(owner.errors.size(), 3u);
}

TEST_F(ControllerLineTest, LongReplyReportsProgressOncePerStep) {
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    line->SetProgressStep(256);
    line->SendMessage(kIdentityRequest);
    // No start byte among them: the reply is not complete yet.
    sendFromController(Bytes(1000, 'A'));
    untilLineHasTaken(1000);
    pump();
    EXPECT_EQ(owner.progress, (std::vector<platform::LParam>{320, 560, 800}));
    EXPECT_TRUE(owner.frames.empty());
}

TEST_F(ControllerLineTest, ReplyInTwoChunksGivesOneFrameAfterTheSecond) {
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    line->SendMessage(kIdentityRequest);
    const Bytes reply = replyFrame("101100HALVEX V2.07 #05");
    const auto half = static_cast<std::ptrdiff_t>(reply.size() / 2);

    sendFromController(Bytes(reply.begin(), reply.begin() + half));
    untilLineHasTaken(static_cast<std::size_t>(half));
    pump();
    EXPECT_TRUE(owner.frames.empty());

    sendFromController(Bytes(reply.begin() + half, reply.end()));
    pumpUntil([&] { return !owner.frames.empty(); });
    untilLineHasTaken(reply.size());
    pump();
    ASSERT_EQ(owner.frames.size(), 1u);
    EXPECT_EQ(owner.frames[0], reply);
    // Nothing more is due: the reply neither times out nor comes twice.
    advance(10s);
    EXPECT_EQ(owner.frames.size(), 1u);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(ControllerLineTest, ReceivedBytesReachTheTraceWindowInRecordsOfEight) {
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    Bytes twenty(20);
    std::generate(twenty.begin(), twenty.end(), [n = 0]() mutable { return static_cast<std::uint8_t>('a' + n++); });
    sendFromController(twenty);
    untilLineHasTaken(20);
    const auto records = traceSink.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].count, 8);
    EXPECT_EQ(records[1].count, 8);
    EXPECT_EQ(records[2].count, 4);
    EXPECT_EQ(records[0].sequence, 1u);
    EXPECT_EQ(records[2].sequence, 3u);
    EXPECT_EQ(records[2].bytes()[3], 't');
}

TEST_F(ControllerLineTest, SimulatedControllerAnswersTheIdentityRequest) {
    SimulatedController controller(wire.farEnd(), halvex5([](sim::Faults& f) { f.garbage = sim::CommandFilter{}; }));
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    platform::DebugCapture capture;
    line->SendMessage(kIdentityRequest);
    pumpUntil([&] { return !owner.frames.empty() || !owner.errors.empty(); });

    ASSERT_EQ(owner.frames.size(), 1u);
    // The noise in front of the frame is gone.
    const ReplyFrame reply(owner.frames[0]);
    EXPECT_EQ(owner.frames[0][0], 0x85);
    EXPECT_EQ(reply.status(), "00");
    EXPECT_EQ(reply.data(), "HALVEX V2.07 #05");

    char posting[96];
    std::snprintf(posting, sizeof posting, trace::kNowPostingFormat, static_cast<unsigned>(owner.handle()));
    // The frame is posted before the chunk's closing line is written.
    pumpUntil([&] { return capture.lines().back() == trace::kChunkEnd; });
    const auto lines = capture.lines();
    EXPECT_EQ(lines.front(), trace::kSendClearsBuffer);
    EXPECT_NE(std::find(lines.begin(), lines.end(), trace::kChunkBegin), lines.end());
    const auto found = std::find(lines.begin(), lines.end(), trace::kFrameFound);
    ASSERT_NE(found, lines.end());
    ASSERT_NE(found + 1, lines.end());
    EXPECT_EQ(*(found + 1), posting);
}

struct BadReplyCase {
    const char* name;
    void (*fault)(sim::Faults&);
    LineError code;
    const char* status;
};

class BadReplyTest : public ControllerLineTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadReplyTest, ComesAsLineErrorWithTheFrameAndEmptiesTheBufferAfterwards) {
    SimulatedController controller(wire.farEnd(), halvex5(GetParam().fault));
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    line->SendMessage(kIdentityRequest);
    pumpUntil([&] { return !owner.errors.empty(); });

    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_TRUE(owner.frames.empty());
    const LineOwner::Error& error = owner.errors[0];
    EXPECT_EQ(error.code, GetParam().code);
    EXPECT_NE(error.lParam, 0);
    ASSERT_GE(error.frame.size(), 7u);
    EXPECT_EQ(error.frame.front(), 0x85);
    EXPECT_EQ(error.frame.back(), 0x00);
    EXPECT_EQ(ReplyFrame(error.frame).status(), GetParam().status);
    pumpUntil([&] { return line->CopyFrame().empty(); });
    // The request is over: no timeout follows.
    advance(10s);
    EXPECT_EQ(owner.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest,
                         ::testing::Values(BadReplyCase{"WrongChecksum",
                                                        [](sim::Faults& f) { f.badChecksum = sim::CommandFilter{}; },
                                                        LineError::Checksum, "00"},
                                           BadReplyCase{"Status07",
                                                        [](sim::Faults& f) {
                                                            f.status = sim::StatusFault{"07", {}};
                                                        },
                                                        LineError::Status, "07"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ControllerLineTest, OwnerDestroyedWhileAReplyIsAwaitedGetsNothingAndTheLineIsDeleted) {
    SimulatedController controller(wire.farEnd(), halvex5([](sim::Faults& f) { f.silent = sim::CommandFilter{}; }));
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    line->SendMessage(kIdentityRequest);
    pump();

    platform::DebugCapture capture;
    owner.destroyWindow();
    EXPECT_TRUE(Line::openLines().empty());
    // The line lowered DTR and RTS itself before it closed the port.
    EXPECT_FALSE(wire.farEnd().peerDtr());
    EXPECT_FALSE(wire.farEnd().peerRts());
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   std::string(trace::kOnDestroy),
                                   "V24::TerminateThread: Terminating WatchThread\n",
                                   "V24::TerminateThread: WatchThread terminated\n",
                                   std::string(trace::kOnDestroyFinished),
                                   std::string(trace::kPostNcDestroy),
                                   "V24::~V24\n",
                               }));
    advance(10s);
    EXPECT_TRUE(owner.frames.empty());
    EXPECT_TRUE(owner.errors.empty());
    // The port is closed: a new line can have it.
    ASSERT_TRUE(owner.create());
    wire.farEnd().unplug();
}

TEST_F(ControllerLineTest, ClosingWhileTheWatchThreadWaitsForItsErrorToBeHandledHandlesItThenEnds) {
    SimulatedController controller(wire.farEnd(),
                                   halvex5([](sim::Faults& f) { f.badChecksum = sim::CommandFilter{}; }));
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    line->SendMessage(kIdentityRequest);
    ASSERT_TRUE(waitForQueuedMessage());  // the watch thread's send, not dispatched

    owner.destroyWindow();
    EXPECT_TRUE(Line::openLines().empty());
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0].code, LineError::Checksum);
}

TEST_F(ControllerLineTest, OwnerThatClosesItselfWhileHandlingTheSentErrorDoesNotDeadlock) {
    SimulatedController controller(wire.farEnd(), halvex5([](sim::Faults& f) {
                                       f.status = sim::StatusFault{"07", {}};
                                   }));
    JB_V24* line = openLine();
    ASSERT_NE(line, nullptr);
    owner.onError = [&] { owner.destroyWindow(); };
    platform::DebugCapture capture;
    line->SendMessage(kIdentityRequest);
    pumpUntil([&] { return !owner.exists(); });

    EXPECT_EQ(owner.errors.size(), 1u);
    EXPECT_TRUE(Line::openLines().empty());
    EXPECT_TRUE(capture.contains("V24::~V24\n"));
}

TEST_F(ControllerLineTest, SecondLineOnAHeldPortIsNotCreated) {
    JB_V24* first = openLine();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(openLine(), nullptr);
    // The failed line left nothing behind.
    EXPECT_EQ(Line::openLines(), std::vector<Line*>{first});
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text.rfind(text(ids::kIdsPortOpenFailed), 0), 0u);
    EXPECT_EQ(first->SendMessage(kIdentityRequest), 5);  // the first line still works
}

}  // namespace
}  // namespace protocol::testing

// The download line and the PV line as the boot loaders and the download windows meet
// them: the bytes on the wire, the notifications the owner gets for what arrives, the
// time-out on the manual clock, and the modem and flow-control lines the device sees.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "LineOwner.h"
#include "download/Download_V24.h"
#include "download/OpenDownloadLine.h"
#include "download/PV_V24.h"
#include "protocol/LineMessages.h"
#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"

namespace download::testing {
namespace {

using namespace std::chrono_literals;
using serial::testing::TestWire;
using Bytes = std::vector<std::uint8_t>;
using Notice = LineOwner::Notice;

const Notice kTrigger{protocol::WM_LINE_TRIGGER, 0};
const Notice kAnswer{protocol::WM_LINE_FRAME, 0};
const Notice kTimeout{protocol::WM_LINE_ERROR, 3};
const Notice kFailure{protocol::WM_LINE_ERROR, 2};

Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

class DownloadLineTest : public serial::testing::SerialAppTest {
protected:
    DownloadLineTest() {
        TestWire::pointComAt(winApp());
        EXPECT_TRUE(owner.create());
    }
    ~DownloadLineTest() override { owner.destroyWindow(); }

    // What the tool wrote, until `count` bytes came.
    Bytes heard(std::size_t count) {
        Bytes all;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (all.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (wire->farEnd().waitReceive(100ms) != platform::comm::WaitResult::Received) continue;
            Bytes chunk(count - all.size());
            chunk.resize(wire->farEnd().read(chunk));
            all.insert(all.end(), chunk.begin(), chunk.end());
        }
        return all;
    }

    // The device sends `text` as one receipt; waits until the line's watch thread has
    // examined it (it has when the far end's bytes are taken and the loop is idle).
    void deviceSends(std::string_view text) {
        ASSERT_EQ(wire->farEnd().write(bytes(text)), text.size());
        // A notification is sent to this thread; without one, the bytes only wait.
        waitForQueuedMessage(200ms);
        pump();
    }

    // The device sends more than the wire holds at once, without a trigger: returns once
    // the line has taken all of it.
    void chatters(const std::string& text) {
        ASSERT_EQ(wire->farEnd().write(bytes(text), 10s), text.size());
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (wire->toolEnd().bytesWaiting() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        waitForQueuedMessage(200ms);
        pump();
    }

    // A fresh wire for each case of a table: the tool end is handed out once.
    void newWire() {
        wire.reset();
        wire.emplace();
    }

    std::optional<TestWire> wire{std::in_place};
    LineOwner owner;
};

TEST_F(DownloadLineTest, SendFrameWritesTheControllerFrameAndReturnsTheDataLength) {
    Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->SendFrame(bytes("abc")), 3);
    EXPECT_EQ(heard(8), (Bytes{'a', 'b', 'c', '9', 'D', 'D', '6', 0x00}));
    EXPECT_EQ(protocol::Line::newestOpen(), line);
}

// What the owner hears for receipts after a raw send (armed) or without one.
TEST_F(DownloadLineTest, ReceiptsBecomeTriggerAnswerOrNothing) {
    struct Case {
        const char* name;
        const char* trigger;
        bool armed;
        std::vector<const char*> receipts;
        std::vector<Notice> expected;
    };
    const Case cases[] = {
        {"trigger split over two receipts", "Listening...", false, {"xx Liste", "ning...\r\n"}, {kTrigger}},
        {"trigger while armed gives only the trigger", "Listening...", true, {".\r\nListening...\r\n"}, {kTrigger}},
        {"answer while armed", "Listening...", true, {"."}, {kAnswer}},
        {"bytes while not armed are kept, never an answer", "Listening...", false, {"0100", "xyz"}, {}},
        {"kept bytes complete a later trigger", "Program Entry", false, {"Program", " Entry"}, {kTrigger}},
        {"a single L is held back", "Listening...", true, {"L"}, {}},
        {"held-back start that is not the trigger", "Listening...", true, {"L", "ate"}, {kAnswer}},
        {"empty trigger: every armed receipt is an answer", "", true, {"Listening..."}, {kAnswer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newWire();
        owner.notices.clear();
        Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = c.trigger});
        ASSERT_NE(line, nullptr);
        if (c.armed) {
            line->SendRaw(bytes("S00600004844521B\r\n"));
            heard(18);
        }
        for (const char* receipt : c.receipts) deviceSends(receipt);
        EXPECT_EQ(owner.notices, c.expected);
        line->destroyWindow();
        EXPECT_TRUE(protocol::Line::openLines().empty());
    }
}

// A greeting is a line: its line end, arriving after the trigger was found and the owner
// sent its first line, is not the answer to that line. Anything else ends the wait for it.
TEST_F(DownloadLineTest, TheGreetingsLateLineEndIsNeverAnAnswer) {
    struct Case {
        const char* name;
        const char* greeting;
        std::vector<const char*> afterSend;
        std::vector<Notice> expected;
    };
    const Case cases[] = {
        {"line end in two pieces, then the answer", "\r\nListening...", {"\r", "\n", "."}, {kTrigger, kAnswer}},
        {"line end with the answer", "\r\nListening...", {"\r\n."}, {kTrigger, kAnswer}},
        {"line end alone is no answer", "Listening...", {"\r", "\n"}, {kTrigger}},
        {"whole greeting line, then the answer", "Listening...\r\n", {"."}, {kTrigger, kAnswer}},
        {"greeting without a line end, then the answer", "Listening...", {"."}, {kTrigger, kAnswer}},
        {"a second line end is an answer", "Listening...", {"\r\n", "\r\n"}, {kTrigger, kAnswer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newWire();
        owner.notices.clear();
        Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
        ASSERT_NE(line, nullptr);
        deviceSends(c.greeting);
        line->SendRaw(bytes(":00000001FF\r\n"));
        heard(13);
        for (const char* receipt : c.afterSend) deviceSends(receipt);
        EXPECT_EQ(owner.notices, c.expected);
        line->destroyWindow();
    }
}

// Each line lowers DTR and RTS itself when it closes, whatever the driver does on close.
TEST_F(DownloadLineTest, BothLinesLowerTheirModemLinesWhenTheyClose) {
    Download_V24* download = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(wire->farEnd().peerRts());
    download->destroyWindow();
    EXPECT_FALSE(wire->farEnd().peerDtr());
    EXPECT_FALSE(wire->farEnd().peerRts());

    newWire();
    PV_V24* pv = openPvLine(owner.handle(), {.timeout = 20s, .trigger = "PV>"});
    ASSERT_NE(pv, nullptr);
    EXPECT_TRUE(wire->farEnd().peerDtr());
    pv->destroyWindow();
    EXPECT_FALSE(wire->farEnd().peerDtr());
    EXPECT_FALSE(wire->farEnd().peerRts());
}

// A device that talks on without the trigger: the line keeps its latest 4096 bytes, so a
// trigger after any amount of chatter is still found, and what lies further back is gone.
TEST_F(DownloadLineTest, AChattyDeviceLeavesOnlyItsLatestBytesForTheTrigger) {
    Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
    ASSERT_NE(line, nullptr);
    chatters("MARK" + std::string(64000, '.'));
    deviceSends("Liste");
    deviceSends("ning...");
    EXPECT_EQ(owner.notices, std::vector<Notice>{kTrigger});

    owner.notices.clear();
    chatters("MARK" + std::string(5000, '.') + "NEAR");
    line->SetTrigger("MARK");
    deviceSends(".");
    EXPECT_TRUE(owner.notices.empty());
    line->SetTrigger("NEAR");
    deviceSends(".");
    EXPECT_EQ(owner.notices, std::vector<Notice>{kTrigger});
}

TEST_F(DownloadLineTest, AHeldBackStartEndsInTheTimeOutItsLimitAfterTheSend) {
    Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
    ASSERT_NE(line, nullptr);
    line->SendRaw(bytes(":00000001FF\r\n"));
    deviceSends("L");
    advance(9999ms);
    EXPECT_TRUE(owner.notices.empty());
    advance(1ms);
    EXPECT_EQ(owner.notices, std::vector<Notice>{kTimeout});
    // Disarmed: no second time-out.
    advance(20s);
    EXPECT_EQ(owner.notices.size(), 1U);
}

TEST_F(DownloadLineTest, TheOwnerSendsTheNextLineWhileHandlingAnAnswer) {
    Download_V24* line = openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."});
    ASSERT_NE(line, nullptr);
    int sent = 0;
    owner.onNotice = [&] {
        if (++sent < 3) line->SendRaw(bytes("line\n"));
    };
    line->SendRaw(bytes("line\n"));
    for (int i = 0; i < 3; ++i) {
        heard(5);
        deviceSends(".");
    }
    EXPECT_EQ(owner.notices, (std::vector<Notice>{kAnswer, kAnswer, kAnswer}));
}

TEST_F(DownloadLineTest, TheDownloadLineStartsWithDtrLowAndRtsHigh) {
    ASSERT_NE(openDownloadLine(owner.handle(), {.timeout = 10s, .trigger = "Listening..."}), nullptr);
    const auto lines = wire->farEnd().farEndLines();
    EXPECT_EQ(lines.dtr, false);
    EXPECT_EQ(lines.rts, true);
    EXPECT_EQ(lines.xonXoffOutput, false);
}

TEST_F(DownloadLineTest, ThePvLineHasDtrHighRtsLowAndXonXoffOutput) {
    ASSERT_NE(openPvLine(owner.handle(), {.timeout = 20s, .trigger = "\x80"}), nullptr);
    const auto lines = wire->farEnd().farEndLines();
    EXPECT_EQ(lines.dtr, true);
    EXPECT_EQ(lines.rts, false);
    EXPECT_EQ(lines.xonXoffOutput, true);
}

// The PV line reports nothing but the trigger (or the failure text): no answers.
TEST_F(DownloadLineTest, PvLineReportsOnlyTheTriggerOrTheFailureText) {
    struct Case {
        const char* name;
        std::vector<const char*> receipts;
        std::vector<Notice> expected;
    };
    const Case cases[] = {
        {"answers are no acknowledgement", {"abc", "\r\n"}, {}},
        {"trigger split over two receipts", {"junk PV", ">"}, {kTrigger}},
        {"shorter than the trigger: nothing searched", {"P"}, {}},
        {"failure text", {"\r\nChecksum test FAILED.\r\n"}, {kFailure}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newWire();
        owner.notices.clear();
        PV_V24* line = openPvLine(owner.handle(), {.timeout = 20s, .trigger = "PV>"});
        ASSERT_NE(line, nullptr);
        line->SetFailureText("Checksum test FAILED");
        line->SendRaw(bytes("\x1A"), false);
        heard(1);
        for (const char* receipt : c.receipts) deviceSends(receipt);
        EXPECT_EQ(owner.notices, c.expected);
        line->destroyWindow();
        EXPECT_TRUE(protocol::Line::openLines().empty());
    }
}

TEST_F(DownloadLineTest, PvRawSendWithoutTimeOutWaitsForeverAndWithItTimesOut) {
    PV_V24* line = openPvLine(owner.handle(), {.timeout = 20s, .trigger = "PV>"});
    ASSERT_NE(line, nullptr);
    line->SendRaw(bytes(":00000001FF\n"), true);
    advance(600s);
    EXPECT_TRUE(owner.notices.empty());
    line->SendRaw(bytes("\x1A"), false);
    advance(19999ms);
    EXPECT_TRUE(owner.notices.empty());
    advance(1ms);
    EXPECT_EQ(owner.notices, std::vector<Notice>{kTimeout});
}

// A raw send with a time-out from another thread (as the PV download's send thread could
// make) counts from that send, too: the user-interface thread sets the timer for the rest.
TEST_F(DownloadLineTest, ARawSendFromAnotherThreadTimesOutItsLimitAfterTheSend) {
    PV_V24* line = openPvLine(owner.handle(), {.timeout = 20s, .trigger = "PV>"});
    ASSERT_NE(line, nullptr);
    std::thread sender([line] { line->SendRaw(bytes("\x1A"), false); });
    sender.join();
    advance(19999ms);
    EXPECT_TRUE(owner.notices.empty());
    advance(1ms);
    EXPECT_EQ(owner.notices, std::vector<Notice>{kTimeout});
}

TEST_F(DownloadLineTest, XoffFromTheMonitorHoldsThePvLinesOutputUntilXon) {
    PV_V24* line = openPvLine(owner.handle(), {.timeout = 20s, .trigger = "PV>"});
    ASSERT_NE(line, nullptr);
    wire->farEnd().write(Bytes{0x13});
    pump();
    const Bytes data(64, 'x');
    // Held: the write returns short after its time-out; XON lets the rest go.
    std::thread xon([this] {
        std::this_thread::sleep_for(200ms);
        wire->farEnd().write(Bytes{0x11});
    });
    const std::size_t written = line->SendRaw(data, true);
    xon.join();
    EXPECT_EQ(written + (written < data.size() ? line->SendRaw(std::span(data).subspan(written), true) : 0),
              data.size());
    EXPECT_EQ(heard(64), data);
    EXPECT_TRUE(owner.notices.empty()) << "XOFF and XON are no received text";
}

}  // namespace
}  // namespace download::testing

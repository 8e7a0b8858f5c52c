// The boot devices over many downloads of one run, the lines they count as sent too
// early, the PV monitor's record types, and the devices' turnaround on the line.

#include <gtest/gtest.h>

#include <string>

#include "sim/ControllerBootDevice.h"
#include "sim/DeviceFactory.h"
#include "sim/FrameCodec.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"
#include "sim/SimulatedLine.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string textOf(const TransmissionPlan& plan) {
    const Bytes bytes = joinedBytes(plan);
    return {bytes.begin(), bytes.end()};
}

// The start request 1261 to id 63 as the tool frames it.
std::string startRequest() {
    const Bytes body{0xBF, '1', '2', '6', '1'};
    return std::string(body.begin(), body.end()) + checksumText(crc16Xmodem(body)) + std::string(1, '\0');
}

const std::string kGreeting = "\r\nListening...\r\n";
const std::string kRecord = ":0400000001020304F2\r\n";
const std::string kEnd = ":00000001FF\r\n";

// Hears each line of `lines` once its answer before it has gone out; the answers' text.
std::string feedAnswered(SimulatedLine& line, const std::vector<std::string>& lines) {
    std::string answers;
    for (const std::string& text : lines) {
        const TransmissionPlan plan = line.hear(bytesOf(text));
        for (const Transmission& t : plan) line.sent(t);
        answers += textOf(plan);
    }
    return answers;
}

TEST(BootDeviceRuns, TheControllersBootLoaderServesDownloadAfterDownloadAndAfterOneThatFailed) {
    SimulatedLine line;
    auto& boot = line.add(std::make_unique<ControllerBootDevice>(63));
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(feedAnswered(line, {startRequest()}), kGreeting);
        EXPECT_EQ(feedAnswered(line, {kRecord, kEnd, "V1\r\n", kEnd}), ".." + kGreeting + "..\r\nProgram Entry\r\n");
        EXPECT_TRUE(boot.session().programStarted());
    }
    // A download that stops in the middle of its first image (the tool gave up).
    EXPECT_EQ(feedAnswered(line, {startRequest(), kRecord}), kGreeting + ".");
    // The rest of one start's nine requests is let pass; a start after image lines enters afresh.
    const std::string request = startRequest();
    EXPECT_EQ(feedAnswered(line, {request}), kGreeting);
    EXPECT_EQ(feedAnswered(line, {request, request}), "");
    EXPECT_EQ(feedAnswered(line, {kRecord}), ".");
    EXPECT_EQ(boot.session().image(1), bytesOf(kRecord));
    EXPECT_EQ(line.protocolViolations(), 0u);
}

TEST(BootDeviceRuns, TheNetworkBoardGreetsForEachDownloadButNotTwiceForOne) {
    SimulatedLine line;
    line.add(std::make_unique<NetBoardDevice>());
    const ToolLines boot{.dtr = true, .rts = false};
    EXPECT_EQ(textOf(line.linesChanged(boot)), kGreeting);
    EXPECT_EQ(textOf(line.linesChanged(boot)), "");  // heard again before any line: one download
    EXPECT_EQ(feedAnswered(line, {kRecord}), ".");
    EXPECT_EQ(textOf(line.linesChanged(boot)), kGreeting);  // a new download (each USR1)
    EXPECT_EQ(textOf(line.linesChanged({.dtr = false, .rts = false})), "");
    EXPECT_EQ(textOf(line.linesChanged(boot)), kGreeting);
}

TEST(BootDeviceRuns, ALineOrPieceBeforeTheAnswerToTheOneBeforeIsCountedAsAViolation) {
    SimulatedLine line;
    line.add(std::make_unique<NetBoardDevice>());
    const TransmissionPlan greeting = line.linesChanged({.dtr = true, .rts = false});
    // The first line before the greeting went out.
    const TransmissionPlan first = line.hear(bytesOf(kRecord));
    EXPECT_EQ(line.protocolViolations(), 1u);
    for (const Transmission& t : greeting) line.sent(t);
    // The next line while the answer to the first is still due, then one after it.
    const TransmissionPlan second = line.hear(bytesOf(kRecord));
    EXPECT_EQ(line.protocolViolations(), 2u);
    for (const Transmission& t : first) line.sent(t);
    for (const Transmission& t : second) line.sent(t);
    feedAnswered(line, {kRecord, kRecord});
    EXPECT_EQ(line.protocolViolations(), 2u);
    // Two lines in one receipt: the second cannot have waited for the answer to the first;
    // a line longer than a piece waits for the answer to each piece.
    line.hear(bytesOf(kRecord + kRecord));
    EXPECT_EQ(line.protocolViolations(), 3u);
}

TEST(BootDeviceRuns, PiecesOfALongLineEachWaitForTheirAnswer) {
    SimulatedLine line;
    line.add(std::make_unique<NetBoardDevice>());
    for (const Transmission& t : line.linesChanged({.dtr = true, .rts = false})) line.sent(t);
    const std::string longLine = ":" + std::string(100, '0') + "\r\n";
    EXPECT_EQ(feedAnswered(line, {longLine.substr(0, 79), longLine.substr(79)}), "..");
    EXPECT_EQ(line.protocolViolations(), 0u);
    line.hear(bytesOf(longLine));  // the second piece right behind the first
    EXPECT_EQ(line.protocolViolations(), 1u);
}

TEST(BootDeviceRuns, ThePvMonitorRefusesRecordTypesItDoesNotKnow) {
    struct Case {
        const char* record;
        const char* verdict;
    };
    const Case cases[] = {
        {":0400000001020304F2", "Checksum test PASSED."},  // data
        {":020000021000EC", "Checksum test PASSED."},      // extended segment address
        {":0400000300003800C1", "Checksum test PASSED."},  // start segment address
        {":020000040800F2", "Checksum test PASSED."},      // extended linear address
        {":04000005000000CD2A", "Checksum test PASSED."},  // start linear address
        {":0400000701020304EB", "Checksum test FAILED."},  // no such type
        {":00000006FA", "Checksum test FAILED."},
    };
    for (const Case& c : cases) {
        PvMonitorDevice monitor({.xoffEvery = 0});
        monitor.linesChanged({.dtr = true, .rts = false});
        const std::string dialogue = std::string("\x1A\x1A") + "F\n" + c.record + "\r\n" + kEnd;
        monitor.hear(bytesOf(dialogue));
        EXPECT_EQ(monitor.verdict(), c.verdict) << c.record;
    }
}

TEST(BootDeviceRuns, ThePvMonitorStartsAfreshForEachAnnouncementOfTheToolsLines) {
    PvMonitorDevice monitor({.xoffEvery = 0});
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(joinedBytes(monitor.linesChanged({.dtr = true, .rts = false})), Bytes{0x80});
        monitor.hear(bytesOf(std::string("\x1A\x1A") + "F\n" + kRecord + kEnd));
        EXPECT_EQ(monitor.verdict(), "Checksum test PASSED.");
    }
}

TEST(BootDeviceRuns, EachDeviceAnswersARequestAfterItsTurnaroundOrTheLines) {
    SimulatedLine line;
    line.add(std::move(makeDevice("bootloader:63:turnaround=9")).value());
    line.add(std::move(makeDevice("netboard")).value());
    for (const Transmission& t : line.linesChanged({.dtr = true, .rts = false})) {
        EXPECT_EQ(t.pauseBefore, BootLoaderSession::kEnterPause) << "a restart is no answer to a request";
        line.sent(t);
    }
    EXPECT_EQ(line.hear(bytesOf(kRecord)).at(0).pauseBefore, 0ms);  // unpaced: at once
    line.setDefaultTurnaround(kPacedTurnaround);
    const TransmissionPlan entry = line.hear(bytesOf(startRequest()));
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry.front().pauseBefore, BootLoaderSession::kEnterPause + 9ms);
    const TransmissionPlan answers = line.hear(bytesOf(kRecord));  // both boot loaders answer
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.front().pauseBefore, 9ms);
    EXPECT_EQ(answers.back().pauseBefore, kPacedTurnaround);
}

}  // namespace
}  // namespace sim

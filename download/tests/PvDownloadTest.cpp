// The PV download against the simulated PV boot monitor: the stream the monitor stored,
// byte for byte, the monitor steps and their time-outs on the manual clock, the damaged
// and the empty image, and the send thread's end when the window closes mid-transfer.

#include <gtest/gtest.h>

#include <algorithm>

#include "DownloadWindowTest.h"
#include "download/CPVDownload.h"
#include "platform/Application.h"
#include "protocol/LineMessages.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ProfileIds.h"
#include "sim/PvMonitorDevice.h"

namespace download::testing {
namespace {

using namespace std::chrono_literals;

class PvDownloadTest : public DownloadWindowTest {
protected:
    sim::PvMonitorDevice& addMonitor(sim::PvMonitorConfig config = {}) {
        auto& monitor = addDevice(std::make_unique<sim::PvMonitorDevice>(config));
        serve();
        return monitor;
    }
    Bytes stored(sim::PvMonitorDevice& monitor) {
        return line.inspect([&monitor] { return monitor.stored(); });
    }
    // Waits until the tool has sent `count` of `byte`.
    void untilSent(std::uint8_t byte, long count) {
        pumpUntil([this, byte, count] {
            const Bytes heard = recorded();
            return std::count(heard.begin(), heard.end(), byte) >= count;
        });
    }
};

TEST_F(PvDownloadTest, TheMonitorStoresTheWholeImageAndPassesItsCheck) {
    auto& monitor = addMonitor();
    // Records of 200 data bytes make lines of 413 bytes: longer than 254, sent in pieces
    // without a gap, so the monitor's records stay whole.
    const std::string image = writeImage("pv.hex", hexImage(4000, 200));
    shell.answerFile(image);
    open<CPVDownload>();
    runToEnd();
    EXPECT_EQ(stored(monitor), fileBytes(image));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
    // Before the image: two Ctrl-Z and "F\n", nothing else.
    const Bytes heard = recorded();
    EXPECT_EQ(Bytes(heard.begin(), heard.begin() + 4), (Bytes{0x1A, 0x1A, 'F', '\n'}));
}

TEST_F(PvDownloadTest, ADamagedImageIsReportedAsFailed) {
    addMonitor();
    shell.answerFile(writeImage("pv.hex", hexImage(1000, 32, true)));
    open<CPVDownload>();
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsPvChecksumFailed)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

TEST_F(PvDownloadTest, AMonitorThatNeverSaysModeStillReachesThePromptAfterTheTimeOut) {
    auto& monitor = addMonitor({.sayMode = false});
    // The prompt of the profile is not the one expected after the time-out.
    winApp().writeProfileString(text(ids::kIdsSectionPv), text(ids::kIdsValuePvPrompt), "never>");
    const std::string image = writeImage("pv.hex", hexImage(300, 16));
    shell.answerFile(image);
    open<CPVDownload>();
    untilSent(0x1A, 1);
    // The time-out comes exactly 20 seconds after the first Ctrl-Z.
    advance(19999ms);
    const Bytes heard = recorded();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x1A), 1);
    advance(1ms);
    runToEnd();
    EXPECT_EQ(stored(monitor), fileBytes(image));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
}

TEST_F(PvDownloadTest, NoPromptWithinTheTimeOutEndsWithTheTimeOutBox) {
    addDevice(std::make_unique<sim::PvMonitorDevice>(sim::PvMonitorConfig{}));
    // The monitor of the profile never comes: "Mode! ***" is awaited in vain, then "PV>"
    // is awaited after the second Ctrl-Z; both time out.
    winApp().writeProfileString(text(ids::kIdsSectionPv), text(ids::kIdsValuePvMode), "Other! ***");
    winApp().writeProfileString(text(ids::kIdsSectionPv), text(ids::kIdsValuePvHexAddress), "HEX ADDR=9999");
    serve();
    open<CPVDownload>();
    untilSent(0x1A, 1);
    advance(21s);
    untilSent('\n', 1);
    advance(21s);
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsLineFailureTimeout)});
}

TEST_F(PvDownloadTest, AnEmptyImageEndsTheSendThreadAndTheWindowWaitsWithoutTimeOut) {
    auto& monitor = addMonitor();
    shell.answerFile(writeImage("empty.hex", ""));
    open<CPVDownload>();
    untilSent('\n', 1);
    pumpUntil([this] { return shell.log().size() == 1; });  // the file dialog
    advance(600s);
    EXPECT_TRUE(functionRuns());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(stored(monitor).empty());
}

TEST_F(PvDownloadTest, ClosingTheWindowMidTransferEndsTheSendThread) {
    // The monitor holds the stream with XOFF for a minute after its first 256 bytes.
    auto& monitor = addMonitor({.xoffEvery = 256, .xoffMs = 60000});
    shell.answerFile(writeImage("pv.hex", hexImage(20000, 32)));
    open<CPVDownload>();
    pumpUntil([&] { return stored(monitor).size() >= 256; });
    ASSERT_TRUE(functionRuns());
    platform::postMessage(function()->handle(), protocol::WM_CLOSE_FUNCTION);
    runToEnd();
    EXPECT_LT(stored(monitor).size(), 20000U);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace download::testing

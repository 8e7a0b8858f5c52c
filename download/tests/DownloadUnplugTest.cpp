// The adapter pulled out in the middle of each download, mid-transfer and while a download
// waits without a time-out for its device: one box that names the gone port, the window
// ends (the idle flag back to 1, no timer, no thread left), and the same download on a new
// wire, against devices that start afresh, completes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DownloadWindowTest.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "download/CPVDownload.h"
#include "download/Download_V24.h"
#include "download/PV_V24.h"
#include "platform/testing/SoakMeasures.h"
#include "platform/Application.h"
#include "platform/TextFormat.h"
#include "platform/comm/VirtualWireEnd.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/SerialIds.h"
#include "sim/ControllerBootDevice.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"

namespace download::testing {
namespace {

using platform::testing::threadCount;
using platform::testing::threadsAfterJoins;

enum class Download { Controller, NetBoard, Pv };

struct UnplugCase {
    const char* name;
    Download download;
    bool deviceAnswers;  // false: the device never greets, the download waits for it
    std::size_t pullAt;  // bytes the tool has sent when the plug is pulled
};

class DownloadUnplugTest : public DownloadWindowTest, public ::testing::WithParamInterface<UnplugCase> {
protected:
    DownloadUnplugTest() {
        shell.setFileFallback([this](const platform::FileDialogRequest&) { return image_; });
        image_ = writeImage("image.hex", hexImage(8000, 32));
    }
    ~DownloadUnplugTest() override { stopServing(); }  // before the second run's devices go

    // The devices of `download` on `devices`: the boot device, and for the controller
    // download the running firmware that starts it.
    static void addDevices(sim::SimulatedLine& devices, Download download, bool answers) {
        switch (download) {
        case Download::Controller:
            devices.add(
                std::make_unique<sim::ControllerDevice>(*sim::parseControllerDescription("controller:63:irlend")));
            if (answers) devices.add(std::make_unique<sim::ControllerBootDevice>(63));
            break;
        case Download::NetBoard:
            if (answers) devices.add(std::make_unique<sim::NetBoardDevice>());
            break;
        case Download::Pv:
            if (answers) devices.add(std::make_unique<sim::PvMonitorDevice>(sim::PvMonitorConfig{}));
            break;
        }
    }

    void open(Download download) {
        switch (download) {
        case Download::Controller: DownloadWindowTest::open<CDownload>(); break;
        case Download::NetBoard: DownloadWindowTest::open<CCorvaneDownload>(); break;
        case Download::Pv: DownloadWindowTest::open<CPVDownload>(); break;
        }
    }

    std::string goneText() const { return platform::formatText(text(ids::kIdsPortGone), "test:wire"); }

    sim::SimulatedLine freshDevices;

private:
    std::string image_;
};

TEST_P(DownloadUnplugTest, OneBoxTheWindowEndsNothingRunsOnAndANewWireServesTheNextRun) {
    const UnplugCase& c = GetParam();
    const std::size_t threadsBefore = threadCount();
    addDevices(line, c.download, c.deviceAnswers);
    serve();
    open(c.download);
    ASSERT_TRUE(functionRuns());
    pumpUntil([&] { return recorded().size() >= c.pullAt; });
    wire.farEnd().unplug();
    // No clock moves: the end comes from the port alone.
    runToEnd();

    EXPECT_EQ(boxTexts(), std::vector<std::string>{goneText()});
    EXPECT_EQ(shell.boxes().front().caption, text(ids::kIdsLineErrorCaption));
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
    EXPECT_TRUE(protocol::Line::openLines().empty());
    EXPECT_FALSE(backend.loop().nextTimerDue().has_value()) << "a timer still runs";
    stopServing();
    EXPECT_EQ(threadsAfterJoins(threadsBefore), threadsBefore);

    // The adapter is back, the device restarted: the download runs to its end.
    shell.clearLog();
    wire.plugNew();
    addDevices(freshDevices, c.download, true);
    serve(freshDevices);
    open(c.download);
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadUnplugTest,
    ::testing::Values(UnplugCase{"ControllerMidTransfer", Download::Controller, true, 4000},
                      UnplugCase{"ControllerAwaitingTheBootLoader", Download::Controller, false, 1},
                      UnplugCase{"NetBoardMidTransfer", Download::NetBoard, true, 2000},
                      UnplugCase{"PvMidTransfer", Download::Pv, true, 4000},
                      UnplugCase{"PvAwaitingTheMonitor", Download::Pv, false, 0}),
    [](const ::testing::TestParamInfo<UnplugCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace download::testing

// The three downloads on a line paced like the real one (9600 baud, each direction its own
// wire, the devices answering after their turnaround), in real time with short images:
// the greeting's line end arrives after its text, each answer after its line, and the
// boot loaders count every line that comes before their answer to the one before.

#include <gtest/gtest.h>

#include <tuple>

#include "DownloadWindowTest.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "download/CPVDownload.h"
#include "resources/ids/DownloadIds.h"
#include "sim/ControllerBootDevice.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"

namespace download::testing {
namespace {

class PacedDownloadTest : public DownloadWindowTest {
protected:
    PacedDownloadTest() {
        wire.farEnd().setPaced(true);
        line.setDefaultTurnaround(sim::kPacedTurnaround);
    }

    // Runs the download with a first and a second image of a few lines each; the images
    // as the tool sent them.
    template <class Download>
    std::pair<Bytes, Bytes> download() {
        const std::string first = writeImage("first.hex", hexImage(160, 32));
        const std::string second = writeImage("second.hex", "S0\r\n" + hexImage(96, 32));
        shell.answerFile(first);
        shell.answerFile(second);
        open<Download>();
        runToEnd();
        const Bytes secondBytes = fileBytes(second);
        return {fileBytes(first), Bytes(secondBytes.begin() + 4, secondBytes.end())};
    }

    // The controller's (or else the network board's) download against its boot loader:
    // checks the images and the end it reports; the boot loader's count of violations.
    unsigned loadBothImages(bool controller) {
        const sim::BootLoaderSession* session = nullptr;
        const sim::LineDevice* device = nullptr;
        if (controller) {
            addDevice("controller:63:irlend");
            auto& boot = addDevice(std::make_unique<sim::ControllerBootDevice>(63));
            session = &boot.session();
            device = &boot;
        } else {
            auto& board = addDevice(std::make_unique<sim::NetBoardDevice>());
            session = &board.session();
            device = &board;
        }
        serve();
        const auto [first, second] = controller ? download<CDownload>() : download<CCorvaneDownload>();
        const auto [image1, image2, violations] = line.inspect([session, device] {
            return std::tuple(session->image(1), session->image(2), device->protocolViolations());
        });
        EXPECT_EQ(image1, first);
        EXPECT_EQ(image2, second);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
        return violations;
    }
};

TEST_F(PacedDownloadTest, TheControllerDownloadSendsNoLineBeforeTheAnswerToTheOneBefore) {
    EXPECT_EQ(loadBothImages(true), 0u);
}

TEST_F(PacedDownloadTest, TheNetworkBoardDownloadSendsNoLineBeforeTheAnswerToTheOneBefore) {
    EXPECT_EQ(loadBothImages(false), 0u);
}

TEST_F(PacedDownloadTest, ThePvDownloadStepsThroughTheMonitorsAnswersAndStreamsTheImage) {
    // Answers end in a line end that arrives after the text the tool waits for; the
    // monitor holds the tool with XOFF every 256 bytes.
    auto& monitor = addDevice(std::make_unique<sim::PvMonitorDevice>(sim::PvMonitorConfig{.xoffEvery = 256}));
    serve();
    const std::string image = writeImage("pv.hex", hexImage(320, 32));
    shell.answerFile(image);
    open<CPVDownload>();
    runToEnd();
    EXPECT_EQ(line.inspect([&monitor] { return monitor.stored(); }), fileBytes(image));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
    const Bytes heard = recorded();
    EXPECT_EQ(Bytes(heard.begin(), heard.begin() + 4), (Bytes{0x1A, 0x1A, 'F', '\n'}));
}

}  // namespace
}  // namespace download::testing

// The controller and network board downloads against their simulated boot loaders: what
// the boot loader received, byte for byte, the requests that started it, the modem lines,
// the boxes the technician sees, and the frame's idle flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "DownloadWindowTest.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "functions/CTransProg.h"
#include "functions/CWaitWnd.h"
#include "functions/SafetySettings.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/TextFormat.h"
#include "platform/WinApp.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "sim/ControllerBootDevice.h"
#include "sim/NetBoardDevice.h"

namespace download::testing {
namespace {

using namespace std::chrono_literals;

// The second image as the boot loader gets it: without its first line, at most 9 bytes.
Bytes withoutFirstLine(const Bytes& file) {
    const auto lf = std::find(file.begin(), file.end(), '\n');
    const std::size_t skipped = std::min<std::size_t>(9, lf == file.end() ? file.size() : (lf - file.begin()) + 1);
    return {file.begin() + static_cast<std::ptrdiff_t>(skipped), file.end()};
}

// Greets when the tool raises DTR and drops RTS, then never answers a line.
class MuteBootLoader final : public sim::LineDevice {
public:
    sim::TransmissionPlan hear(std::span<const std::uint8_t>) override { return {}; }
    sim::TransmissionPlan linesChanged(const sim::ToolLines& lines) override {
        if (!lines.dtr || lines.rts) return {};
        const std::string greeting = "Listening...\r\n";
        return {{0ms, Bytes(greeting.begin(), greeting.end())}};
    }
};

// A boot loader on a slow line: its greeting's line end has not arrived when the tool
// finds "Listening...", and comes in two pieces only after the tool sent its first image
// line. It never answers a line. It greets after the first request frame (the controller
// download's start requests) or when the tool raises DTR and drops RTS (the network board).
class LateLineEndBootLoader final : public sim::LineDevice {
public:
    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override {
        sim::TransmissionPlan plan;
        for (const std::uint8_t byte : bytes) {
            if (!greeted_ && byte == 0x00) plan = greet();
            if (greeted_ && byte == '\n' && ++linesHeard == 1) {
                plan.push_back({5ms, Bytes{'\r'}});
                plan.push_back({5ms, Bytes{'\n'}});
            }
        }
        return plan;
    }
    sim::TransmissionPlan linesChanged(const sim::ToolLines& lines) override {
        if (greeted_ || !lines.dtr || lines.rts) return {};
        return greet();
    }
    int linesHeard = 0;  // read through the line's inspect()

private:
    sim::TransmissionPlan greet() {
        greeted_ = true;
        const std::string greeting = "\r\nListening...";
        return {{0ms, Bytes(greeting.begin(), greeting.end())}};
    }
    bool greeted_ = false;
};

class ControllerDownloadTest : public DownloadWindowTest {
protected:
    // Runs the controller download against `controller` and a boot loader at id 63, with
    // a second image that starts with `secondFirstLine`; checks what the boot loader got.
    void loadController(const char* controller, int family, const char* request,
                        const std::string& secondFirstLine = "S0\r\n") {
        addDevice(controller);
        auto& boot = addDevice(std::make_unique<sim::ControllerBootDevice>(63));
        serve();
        // Records of 48 data bytes make lines of 109 bytes: they go in pieces of 79.
        const std::string first = writeImage("first.hex", hexImage(700, 48));
        const std::string second = writeImage("second.hex", secondFirstLine + hexImage(300, 16));
        shell.answerFile(first);
        shell.answerFile(second);
        open<CDownload>(0xBF, family);
        runToEnd();

        const auto [image1, image2, started] = line.inspect([&boot] {
            return std::tuple(boot.session().image(1), boot.session().image(2), boot.session().programStarted());
        });
        EXPECT_EQ(image1, fileBytes(first));
        EXPECT_EQ(image2, withoutFirstLine(fileBytes(second)));
        EXPECT_TRUE(started);

        // Nine frames of the start request to 0xBF lead the traffic, then the first image.
        const Bytes heard = recorded();
        const auto imageStart = std::find(heard.begin(), heard.end(), ':');
        const Bytes requests(heard.begin(), imageStart);
        EXPECT_EQ(std::count(requests.begin(), requests.end(), 0x00), 9);
        const std::size_t length = std::strlen(request);
        ASSERT_GT(requests.size(), length);
        EXPECT_EQ(requests.front(), 0xBF);
        EXPECT_EQ(std::string(requests.begin() + 1, requests.begin() + 1 + static_cast<std::ptrdiff_t>(length)),
                  request);

        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
        EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
        EXPECT_EQ(wire.farEnd().farEndLines().dtr, false) << "both lines dropped at the end";
    }
};

TEST_F(ControllerDownloadTest, NumericFormControllerGetsBothImagesAfterNineStartRequests) {
    loadController("controller:63:irlend", 0, "1261");
}

TEST_F(ControllerDownloadTest, LetterFormControllerIsAskedWithB01) {
    loadController("controller:63:jostra", 1, "B0100000000");
}

TEST_F(ControllerDownloadTest, ASecondImageFirstLineLongerThanNineBytesSendsItsRest) {
    loadController("controller:63:irlend", 0, "1261", "S00F000068656C6C6F\r\n");
}

// The progress dialog as the technician sees it when the boot loader greets again and
// the second file is asked for: the first image at 100 %, also when it is shorter than
// the 100 bytes between two reports.
class ProgressTest : public ControllerDownloadTest {
protected:
    void expectWholeFirstImageShown(std::size_t dataBytes) {
        addDevice("controller:63:irlend");
        addDevice(std::make_unique<sim::ControllerBootDevice>(63));
        serve();
        const std::string first = writeImage("first.hex", hexImage(dataBytes, 16));
        shell.answerFile(first);
        std::uint32_t shownBytes = 0;
        int shownPercent = -1;
        shell.answerFile([&](const platform::FileDialogRequest&) -> std::optional<std::string> {
            for (platform::Window* window : platform::Application::current().topLevelWindows()) {
                if (auto* progress = dynamic_cast<CTransProg*>(window)) {
                    shownBytes = progress->byteCount();
                    shownPercent = progress->percentage();
                }
            }
            return writeImage("second.hex", "S0\r\n" + hexImage(100, 16));
        });
        open<CDownload>();
        runToEnd();
        EXPECT_EQ(shownBytes, fileBytes(first).size());
        EXPECT_EQ(shownPercent, 100);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
    }
};

TEST_F(ProgressTest, AFirstImageShorterThanOneReportStepShowsWholeAtTheGreeting) { expectWholeFirstImageShown(16); }

TEST_F(ProgressTest, ALongFirstImageShowsWholeAtTheGreeting) { expectWholeFirstImageShown(1000); }

TEST_F(ControllerDownloadTest, NoImageChosenEndsWithTheMessageAndNothingSent) {
    addDevice("controller:63:irlend");
    addDevice(std::make_unique<sim::ControllerBootDevice>(63));
    serve();
    shell.answerFile(std::nullopt);
    open<CDownload>();
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsFramLoadFailed)});
    const Bytes heard = recorded();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), ':'), 0);
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

// 3000 random bytes chosen as the image: refused with that reason before a byte of it
// goes out, not left to end in a time-out.
TEST_F(ControllerDownloadTest, AnImageThatIsNotTextIsRefusedWithTheReasonBeforeSending) {
    addDevice("controller:63:irlend");
    addDevice(std::make_unique<sim::ControllerBootDevice>(63));
    serve();
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    const std::string binary = writeImage("firmware.bin", noise);
    shell.answerFile(binary);
    open<CDownload>();
    runToEnd();
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0].rfind("The image file cannot be sent: " + binary + " is not a text file (", 0), 0u)
        << boxTexts()[0];
    const Bytes heard = recorded();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), '\n'), 0);
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

// Cancel in the progress dialog stops the download after the answer to the line under
// way and says how far it came and what state the boot loader is in.
TEST_F(ControllerDownloadTest, CancelDuringAnImageStopsBetweenTwoLinesAndSaysHowFarItCame) {
    addDevice("controller:63:irlend");
    addDevice(std::make_unique<sim::ControllerBootDevice>(63));
    serve();
    const std::string first = writeImage("first.hex", hexImage(2000, 16));
    shell.answerFile(first);
    open<CDownload>();
    CTransProg* progress = nullptr;
    pumpUntil([&] {
        for (platform::Window* window : platform::Application::current().topLevelWindows()) {
            if (auto* found = dynamic_cast<CTransProg*>(window); found != nullptr && found->isVisible())
                progress = found;
        }
        return progress != nullptr && progress->byteCount() > 0;
    });
    ASSERT_TRUE(progress->control(platform::IDCANCEL)->isEnabled());
    progress->userPressEscape();
    runToEnd();
    ASSERT_EQ(boxTexts().size(), 1u);
    const Bytes heard = recorded();
    const auto lines = std::count(heard.begin(), heard.end(), '\n');
    const auto length = static_cast<int>(fileBytes(first).size());
    EXPECT_EQ(boxTexts()[0].rfind("The download was stopped in image file 1, after ", 0), 0u) << boxTexts()[0];
    EXPECT_NE(boxTexts()[0].find(" of its " + std::to_string(length) + " bytes."), std::string::npos) << boxTexts()[0];
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 2000 / 16);
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

TEST_F(ControllerDownloadTest, NetworkBoardDownloadRaisesDtrDropsRtsAtOnceAndSendsNothing) {
    serve();
    open<CCorvaneDownload>();
    pump();
    const auto lines = wire.farEnd().farEndLines();
    EXPECT_EQ(lines.dtr, true);
    EXPECT_EQ(lines.rts, false);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(functionRuns()) << "it waits for the greeting without a time-out";
    advance(120s);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(ControllerDownloadTest, NetworkBoardGetsBothImages) {
    auto& board = addDevice(std::make_unique<sim::NetBoardDevice>());
    serve();
    const std::string first = writeImage("first.hex", hexImage(200, 32));
    const std::string second = writeImage("second.hex", "S0\r\n" + hexImage(500, 64));
    shell.answerFile(first);
    shell.answerFile(second);
    open<CCorvaneDownload>();
    runToEnd();
    const auto [image1, image2] =
        line.inspect([&board] { return std::pair(board.session().image(1), board.session().image(2)); });
    EXPECT_EQ(image1, fileBytes(first));
    EXPECT_EQ(image2, withoutFirstLine(fileBytes(second)));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)});
}

// The greeting's line end is not the answer to the first image line: the next line waits
// for the boot loader's own answer, which never comes here, so the time-out ends it.
class LateGreetingLineEndTest : public ControllerDownloadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateGreetingLineEndTest, IsNotTakenAsTheAnswerToTheFirstLine) {
    auto& boot = addDevice(std::make_unique<LateLineEndBootLoader>());
    serve();
    shell.answerFile(writeImage("first.hex", hexImage(64, 16)));
    if (GetParam()) {
        open<CCorvaneDownload>();
    } else {
        open<CDownload>();
    }
    // The line end has come and gone through the tool's line, in its two pieces.
    const auto delivered = std::chrono::steady_clock::now() + 300ms;
    pumpUntil([&] { return std::chrono::steady_clock::now() >= delivered; });
    EXPECT_EQ(line.inspect([&boot] { return boot.linesHeard; }), 1);
    advance(10s);
    runToEnd();
    EXPECT_EQ(line.inspect([&boot] { return boot.linesHeard; }), 1);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsLineFailureTimeout)});
}

INSTANTIATE_TEST_SUITE_P(Downloads, LateGreetingLineEndTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "NetworkBoard" : "Controller"; });

TEST_F(ControllerDownloadTest, AnUnansweredLineEndsInTheTimeOutBoxAfterTenSeconds) {
    addDevice(std::make_unique<MuteBootLoader>());
    serve();
    shell.answerFile(writeImage("first.hex", hexImage(64, 16)));
    open<CCorvaneDownload>();
    pumpUntil([this] {
        const Bytes heard = recorded();
        return std::count(heard.begin(), heard.end(), '\n') >= 1;
    });
    // Exactly ten seconds after the line went out.
    advance(9999ms);
    EXPECT_TRUE(boxTexts().empty());
    advance(1ms);
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsLineFailureTimeout)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

// No device answers (a wrong device, model or port): the wait for the first greeting ends
// after the safety settings' wait, to the millisecond, and says that nothing was sent.
TEST_F(ControllerDownloadTest, TheWaitForTheFirstGreetingEndsAfterTheGreetingWait) {
    platform::WinApp::current()->profile().overrideValue(functions::kSafetySection, functions::kGreetingWaitKey, "30");
    addDevice("controller:5:irlend");  // answers, but no boot loader listens at 63
    serve();
    open<CDownload>();
    advance(29999ms);
    EXPECT_TRUE(functionRuns());
    EXPECT_TRUE(boxTexts().empty());
    advance(1ms);
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{platform::formatText(text(ids::kIdsGreetingTimedOut), 30)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
}

// Cancel in the wait window ends the wait at once; no image is asked for or sent.
TEST_F(ControllerDownloadTest, CancelInTheWaitWindowEndsTheWaitAndSendsNoImage) {
    addDevice(std::make_unique<MuteBootLoader>());  // greets only on DTR: never here
    serve();
    open<CDownload>();
    CWaitWnd* wait = nullptr;
    pumpUntil([&] {
        for (platform::Window* window : platform::Application::current().topLevelWindows()) {
            if (auto* found = dynamic_cast<CWaitWnd*>(window); found != nullptr && found->isVisible()) wait = found;
        }
        return wait != nullptr;
    });
    ASSERT_TRUE(wait->control(platform::IDCANCEL)->isEnabled());
    wait->userPressEscape();
    runToEnd();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsGreetingCancelled)});
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
    const Bytes heard = recorded();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), '\n'), 0);
}

}  // namespace
}  // namespace download::testing

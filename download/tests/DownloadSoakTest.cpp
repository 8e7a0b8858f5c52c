// A long run of the three firmware downloads against boot devices that fail at random:
// answers in pieces, behind noise, the PV monitor's failed checksum test, no answer where
// the window waits with a time-out. The devices are served in step with the test and
// every time-out comes from the manual clock. Each round must end in one of two ways:
// success (the device got every image byte for byte and the window said so) or failure
// (one box, the time-out after a device left a line unanswered, or the PV monitor's
// failed test after it said so), then the window ends with the idle flag back at 1, no
// message sent to a window that is gone, no thread left behind and no memory kept. The
// first round of each seed runs without faults and must succeed.
//
// A failure names the window, the seed and the round; ZOLVANE_SOAK_SEED=N runs that seed
// alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "DownloadWindowTest.h"
#include "SteppedServer.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "download/CPVDownload.h"
#include "download/Download_V24.h"
#include "download/PV_V24.h"
#include "platform/testing/SoakRounds.h"
#include "platform/Application.h"
#include "protocol/LineMessages.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FunctionIds.h"
#include "sim/ControllerBootDevice.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"

namespace download::testing {
namespace {

using namespace std::chrono_literals;

// A round that runs longer than this on the manual clock is stuck: the longest way to an
// end is two PV time-outs of 21 s.
constexpr auto kRoundClockBound = std::chrono::milliseconds(10min);
// ... or in real time, for a window that waits without letting any time pass.
constexpr auto kRoundRealBound = 30s;
// How long (real time) the loop waits for the tool's line to hand over what it took
// before the clock moves on one tick.
constexpr auto kHandOverWait = 2ms;
// What the heap may grow from the middle of the first seed's rounds to the end of the run:
// less than one line with its buffers and thread left behind per round. (Until then the
// allocator's cache of the user-interface thread fills with the sizes the rounds free,
// which counts as in use.)
constexpr std::size_t kHeapGrowthBound = 64 * 1024;

// The second image as the boot loader gets it: without its first line, at most 9 bytes.
Bytes withoutFirstLine(const Bytes& file) {
    const auto lf = std::find(file.begin(), file.end(), '\n');
    const std::size_t skipped = std::min<std::size_t>(9, lf == file.end() ? file.size() : (lf - file.begin()) + 1);
    return {file.begin() + static_cast<std::ptrdiff_t>(skipped), file.end()};
}

enum class Window { Controller, NetBoard, Pv };

struct SoakCase {
    const char* name;
    Window window;
    int rounds;             // with faults, per seed
    unsigned faultPercent;  // answers that go wrong
};

void PrintTo(const SoakCase& c, std::ostream* out) { *out << c.name; }

class DownloadSoakTest : public DownloadWindowTest, public ::testing::WithParamInterface<SoakCase> {
protected:
    DownloadSoakTest() {
        shell.setBoxFallback([](const platform::MessageBoxRequest&) { return platform::IDOK; });
        shell.setFileFallback([this](const platform::FileDialogRequest& request) -> std::optional<std::string> {
            // The PV download asks for its one image by the title of the controller's second.
            const bool first = GetParam().window == Window::Pv || request.title == text(ids::kIdsOpenFirstImageTitle);
            return first ? firstImage_ : secondImage_;
        });
    }

    void soak();

private:
    // What the round's devices did, read once the window has ended.
    struct DeviceView {
        Bytes image1;  // as the device stored it
        Bytes image2;
        bool completed = false;  // the program started, or the check passed
        unsigned silenced = 0;
        unsigned failed = 0;
    };

    void round(bool faultFree);
    // Puts the round's devices on a new line; reads what they did when asked.
    std::function<DeviceView()> setUpDevices(const std::optional<sim::RandomFaults>& faults);
    void writeImages();
    void openWindow();
    // Runs the loop, the devices answering in steps and the clock ticking whenever
    // nothing moves, until the window has ended.
    void runWindow();
    void checkOutcome(const DeviceView& view);

    std::mt19937 choices_;
    std::unique_ptr<sim::SimulatedLine> devices_;
    std::string firstImage_;
    std::string secondImage_;
    int family_ = 0;
    bool stuck_ = false;

    // Over the whole soak.
    std::size_t rounds_ = 0;
    std::size_t successes_ = 0;
    std::size_t timeouts_ = 0;
    std::size_t failedChecks_ = 0;
    std::size_t silencedAnswers_ = 0;
};

void DownloadSoakTest::soak() {
    const std::ptrdiff_t heapGrowth = platform::testing::runSoakRounds(
        *app, {.name = GetParam().name,
               .rounds = GetParam().rounds,
               .warmUpRound = platform::testing::kMiddleRound,
               .heapGrowthBound = kHeapGrowthBound,
               .startSeed = [this](std::uint32_t seed) { choices_.seed(seed); },
               .round = [this](bool faultFree) { round(faultFree); },
               .afterFaultFreeRound = {},
               .leftBehind = [] { return protocol::Line::openLines().empty() ? "" : "the line"; },
               .stuck = [this] { return stuck_; }});
    if (::testing::Test::HasFailure()) return;
    std::printf(
        "%s: %zu rounds, %zu ended in success, %zu in the time-out, %zu in the failed check; %zu answers "
        "left unsaid; heap %+zd bytes\n",
        GetParam().name, rounds_, successes_, timeouts_, failedChecks_, silencedAnswers_, heapGrowth);
}

void DownloadSoakTest::round(bool faultFree) {
    wire.plugNew();
    shell.clearLog();
    frame.idleFlags.clear();
    std::optional<sim::RandomFaults> faults;
    if (!faultFree)
        faults = sim::RandomFaults{static_cast<std::uint32_t>(choices_() % 1000000000), GetParam().faultPercent};
    const std::function<DeviceView()> view = setUpDevices(faults);
    writeImages();
    openWindow();
    runWindow();
    if (stuck_) return;
    const DeviceView seen = view();
    if (faultFree) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsDownloadDone)}) << "a failure without faults";
    }
    checkOutcome(seen);
    ++rounds_;
    silencedAnswers_ += seen.silenced;
}

std::function<DownloadSoakTest::DeviceView()> DownloadSoakTest::setUpDevices(
    const std::optional<sim::RandomFaults>& faults) {
    devices_ = std::make_unique<sim::SimulatedLine>();
    switch (GetParam().window) {
    case Window::Controller: {
        // The running firmware answers the start requests (its answers, faults and all,
        // only wait in the line's buffer), its boot loader the rest.
        family_ = static_cast<int>(choices_() % 2);
        std::string controller = family_ == 0 ? "controller:63:irlend" : "controller:63:jostra";
        if (faults) controller += ":random=" + std::to_string(faults->seed + 1) + "/" + std::to_string(faults->percent);
        auto config = sim::parseControllerDescription(controller);
        EXPECT_TRUE(config) << config.error();
        devices_->add(std::make_unique<sim::ControllerDevice>(*config));
        auto& boot = devices_->add(std::make_unique<sim::ControllerBootDevice>(63, faults));
        return [&boot] {
            return DeviceView{boot.session().image(1), boot.session().image(2), boot.session().programStarted(),
                              boot.faults().silenced(), boot.faults().failed()};
        };
    }
    case Window::NetBoard: {
        auto& board = devices_->add(std::make_unique<sim::NetBoardDevice>(faults));
        return [&board] {
            return DeviceView{board.session().image(1), board.session().image(2), board.session().programStarted(),
                              board.faults().silenced(), board.faults().failed()};
        };
    }
    case Window::Pv: {
        sim::PvMonitorConfig config;
        config.xoffEvery = 128 + choices_() % 1024;
        config.random = faults;
        auto& monitor = devices_->add(std::make_unique<sim::PvMonitorDevice>(config));
        return [&monitor] {
            return DeviceView{monitor.stored(),
                              {},
                              monitor.verdict() == "Checksum test PASSED.",
                              monitor.faults().silenced(),
                              monitor.faults().failed()};
        };
    }
    }
    return {};
}

void DownloadSoakTest::writeImages() {
    const auto between = [this](std::size_t low, std::size_t high) { return low + choices_() % (high - low + 1); };
    if (GetParam().window == Window::Pv) {
        // Records of up to 200 data bytes: lines up to 413 bytes, sent in pieces of 254.
        firstImage_ = writeImage("pv.hex", hexImage(between(1, 3000), between(8, 200)));
        return;
    }
    // Records of up to 48 data bytes: lines up to 109 bytes, sent in pieces of 79.
    firstImage_ = writeImage("first.hex", hexImage(between(1, 600), between(8, 48)));
    secondImage_ = writeImage("second.hex", "S0\r\n" + hexImage(between(1, 400), between(8, 48)));
}

void DownloadSoakTest::openWindow() {
    switch (GetParam().window) {
    case Window::Controller: open<CDownload>(0xBF, family_); break;
    case Window::NetBoard: open<CCorvaneDownload>(); break;
    case Window::Pv: open<CPVDownload>(); break;
    }
}

void DownloadSoakTest::runWindow() {
    SteppedServer server(wire, *devices_);
    const auto clockStart = clock.now();
    const auto realStart = std::chrono::steady_clock::now();
    for (;;) {
        pump();
        if (!functionRuns()) return;
        if (clock.now() - clockStart > kRoundClockBound ||
            std::chrono::steady_clock::now() - realStart > kRoundRealBound) {
            ADD_FAILURE() << "the window did not end";
            stuck_ = true;
            platform::postMessage(function()->handle(), protocol::WM_CLOSE_FUNCTION);
            runToEnd();
            return;
        }
        if (server.step()) continue;
        // Nothing moved: once the line has handed over what it took, a second passes.
        if (wire.toolEnd().bytesWaiting() > 0 || waitForQueuedMessage(kHandOverWait)) continue;
        clock.advance(1s);
    }
}

void DownloadSoakTest::checkOutcome(const DeviceView& view) {
    EXPECT_EQ(frame.idleFlags, (std::vector<int>{0, 1}));
    const std::vector<std::string> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u) << "one box ends the window";
    const std::string& box = boxes.front();
    if (box == text(ids::kIdsDownloadDone)) {
        ++successes_;
        EXPECT_TRUE(view.completed);
        if (GetParam().window == Window::Pv) {
            EXPECT_EQ(view.image1, fileBytes(firstImage_));
            EXPECT_EQ(view.failed, 0u);
        } else {
            EXPECT_EQ(view.image1, fileBytes(firstImage_));
            EXPECT_EQ(view.image2, withoutFirstLine(fileBytes(secondImage_)));
        }
    } else if (box == text(ids::kIdsLineFailureTimeout)) {
        ++timeouts_;
        EXPECT_GT(view.silenced, 0u) << "a time-out though the device answered everything";
    } else if (GetParam().window == Window::Pv && box == text(ids::kIdsPvChecksumFailed)) {
        ++failedChecks_;
        EXPECT_GT(view.failed, 0u) << "a failed check the monitor never reported";
        EXPECT_EQ(view.image1, fileBytes(firstImage_)) << "the whole image went out before the check";
    } else {
        ADD_FAILURE() << "a box the download does not give: " << box;
    }
}

TEST_P(DownloadSoakTest, EveryRoundEndsInSuccessOrOneFailureBoxAndLeavesNothingBehind) { soak(); }

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadSoakTest,
                         ::testing::Values(SoakCase{"Controller", Window::Controller, 80, 4},
                                           SoakCase{"NetBoard", Window::NetBoard, 80, 4},
                                           SoakCase{"Pv", Window::Pv, 80, 30}),
                         [](const ::testing::TestParamInfo<SoakCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace download::testing

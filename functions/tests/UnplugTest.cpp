// The adapter pulled out in the middle of each function window, while a request waits for
// its reply: one box that names the gone port, the window ends (the idle flag back to 1),
// nothing is left running (no timer, no message, no thread), and the same function on a
// new wire opens the port again and completes.
#include <filesystem>
#include <fstream>
#include <memory>

#include "functions/CAutodetect.h"
#include "functions/CEventDisplay.h"
#include "functions/CFRAMAccess.h"
#include "functions/CReference.h"
#include "functions/CResetUIPasswords.h"
#include "functions/CSelftestDisplay.h"
#include "functions/FunctionStatus.h"
#include "functions/testing/ModelessFunctionTest.h"
#include "platform/testing/SoakMeasures.h"
#include "platform/Button.h"
#include "platform/ListBox.h"
#include "platform/TextFormat.h"
#include "platform/comm/VirtualWireEnd.h"
#include "protocol/JB_V24.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/SerialIds.h"

namespace functions::testing {
namespace {

using platform::testing::threadCount;
using platform::testing::threadsAfterJoins;

enum class Function { Events, SelfTest, Reference, FramSave, FramLoad, FramMarker, PasswordReset };

struct UnplugCase {
    const char* name;
    Function function;
    const char* device;
    std::uint8_t address;
    int family;
    std::size_t answered;  // requests answered before the plug is pulled
};

bool isModal(Function function) {
    return function == Function::Events || function == Function::SelfTest || function == Function::Reference;
}

std::unique_ptr<platform::Dialog> makeDialog(const UnplugCase& c) {
    switch (c.function) {
    case Function::Events: return std::make_unique<CEventDisplay>(c.address, c.family);
    case Function::SelfTest: return std::make_unique<CSelftestDisplay>(c.address, c.family);
    case Function::Reference: return makeReferenceDialog(c.address, c.family);
    default: return nullptr;
    }
}

FunctionWindow* makeWindow(Function function) {
    switch (function) {
    case Function::FramSave: return new CFRAMAccess(CFRAMAccess::Mode::Save);
    case Function::FramLoad: return new CFRAMAccess(CFRAMAccess::Mode::Load);
    case Function::FramMarker: return new CFRAMAccess(CFRAMAccess::Mode::Marker);
    case Function::PasswordReset: return new CResetUIPasswords;
    default: return nullptr;
    }
}

class UnplugTest : public ModelessFunctionTest {
protected:
    UnplugTest() {
        // The technician confirms what the function asks and chooses the test's files.
        shell.setBoxFallback([](const platform::MessageBoxRequest& box) {
            return box.buttons == platform::MessageButtons::YesNo ? platform::IDYES : platform::IDOK;
        });
        shell.setFileFallback([this](const platform::FileDialogRequest& request) {
            return (tempDir() / (request.save ? "saved.fram" : "load.fram")).string();
        });
        std::ofstream(tempDir() / "load.fram", std::ios::binary) << std::string(512, 'L');
    }

    // Runs the case's function to its end; with `answered`, the plug is pulled once that
    // many requests were answered and the next one waits. True when the function came to
    // rest (a dialog) or was created (a window).
    bool run(const UnplugCase& c, std::optional<std::size_t> answered) {
        // Kept here: a step left queued from one run may still look in the next.
        pullAfter_ = answered;
        if (!isModal(c.function))
            return runFunction(makeWindow(c.function), c.address, c.family, [this] { pullWhenDue(); });

        const auto dialog = makeDialog(c);
        bool settled = false;
        setFunctionListener([&](platform::Window&, FunctionStatus status) {
            if (status != FunctionStatus::Settled) return;
            settled = true;
            step([&] {
                stopDevices();
                dialog->userPressEscape();
            });
        });
        std::function<void()> watch = [&] {
            if (!pullWhenDue()) step(watch);
        };
        if (answered) step(watch);
        runDevices();
        dialog->doModal();
        setFunctionListener({});
        EXPECT_FALSE(dialog->exists());
        return settled;
    }

    // Pulls the plug when it is due: true when it did.
    bool pullWhenDue() {
        if (!pullAfter_ || requests().size() < *pullAfter_ || wire.farEnd().bytesWaiting() == 0) return false;
        stopDevices();
        wire.farEnd().unplug();
        pullAfter_.reset();
        return true;
    }

    std::string goneText() const { return platform::formatText(text(ids::kIdsPortGone), "test:wire"); }

private:
    std::optional<std::size_t> pullAfter_;
};

class UnplugEachFunctionTest : public UnplugTest, public ::testing::WithParamInterface<UnplugCase> {};

TEST_P(UnplugEachFunctionTest, OneBoxTheWindowEndsNothingRunsOnAndANewWireServesTheNextRun) {
    const UnplugCase& c = GetParam();
    addDevice(c.device);
    const std::size_t threadsBefore = threadCount();
    // Confirmations come before the first request.
    std::vector<std::string> asked;
    if (c.function == Function::FramMarker) asked.push_back(text(ids::kIdsConfirmMarker));
    if (c.function == Function::PasswordReset) asked.push_back(text(ids::kIdsConfirmPasswordReset));

    const bool completed = run(c, c.answered);
    EXPECT_FALSE(completed && isModal(c.function)) << "the dialogue came to rest before the plug was pulled";
    std::vector<std::string> expected = asked;
    expected.push_back(goneText());
    // A load whose blocks were going out says what that left in the FRAM.
    if (c.function == Function::FramLoad) {
        ASSERT_EQ(boxTexts().size(), 2u);
        EXPECT_EQ(boxTexts()[1].rfind(text(ids::kIdsFramPartlyWritten).substr(0, 28), 0), 0u) << boxTexts()[1];
        expected.push_back(boxTexts()[1]);
    }
    EXPECT_EQ(boxTexts(), expected);
    EXPECT_EQ(shell.boxes()[asked.size()].caption, text(ids::kIdsLineErrorCaption));
    if (!isModal(c.function)) {
        EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    }
    EXPECT_TRUE(protocol::Line::openLines().empty());
    EXPECT_FALSE(backend.loop().nextTimerDue().has_value()) << "a timer still runs";
    EXPECT_FALSE(backend.loop().hasPendingMessages());
    EXPECT_EQ(threadsAfterJoins(threadsBefore), threadsBefore);

    // The adapter is back: the same function opens the port and completes.
    shell.clearLog();
    wire.plugNew();
    const std::size_t heardBefore = requests().size();
    const bool again = run(c, std::nullopt);
    EXPECT_GT(requests().size(), heardBefore);
    std::vector<std::string> outcome = asked;
    switch (c.function) {
    case Function::FramSave:
        outcome.push_back(platform::formatText(text(ids::kIdsFramSaved), 512, (tempDir() / "saved.fram").string()));
        break;
    case Function::FramLoad:
        ASSERT_EQ(boxTexts().size(), 1u);
        EXPECT_EQ(boxTexts()[0].rfind(platform::formatText(text(ids::kIdsFramWrittenVerified), ""), 0), 0u);
        outcome.push_back(boxTexts()[0]);
        break;
    case Function::FramMarker: outcome.push_back(text(ids::kIdsMarkerWritten)); break;
    case Function::PasswordReset: outcome.push_back(text(ids::kIdsPasswordsReset)); break;
    default: EXPECT_TRUE(again); break;
    }
    EXPECT_EQ(boxTexts(), outcome);
    if (c.function == Function::FramSave) {
        EXPECT_EQ(std::filesystem::file_size(tempDir() / "saved.fram"), 512u);
    }
    if (!isModal(c.function)) {
        EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1, 0, 1}));
    }
    EXPECT_EQ(threadsAfterJoins(threadsBefore), threadsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, UnplugEachFunctionTest,
    ::testing::Values(
        UnplugCase{"Events", Function::Events, "controller:5:irlend", 0x85, protocol::kModelTessiva, 1},
        UnplugCase{"EventsPellora", Function::Events, "controller:7:jostra", 0x87, protocol::kModelPellora, 2},
        UnplugCase{"SelfTest", Function::SelfTest, "controller:5:halvex", 0x85, protocol::kModelVarnis, 0},
        UnplugCase{"ReferenceTessiva", Function::Reference, "controller:4:irlend", 0x84, protocol::kModelTessiva, 1},
        UnplugCase{"ReferenceVarnis", Function::Reference, "controller:5:halvex", 0x85, protocol::kModelVarnis, 1},
        UnplugCase{"ReferencePellora", Function::Reference, "controller:3:jostra", 0x83, protocol::kModelPellora, 1},
        UnplugCase{"FramSave", Function::FramSave, "controller:5:halvex", 0x85, protocol::kModelVarnis, 1},
        UnplugCase{"FramLoad", Function::FramLoad, "controller:5:halvex", 0x85, protocol::kModelVarnis, 3},
        UnplugCase{"FramMarker", Function::FramMarker, "controller:5:halvex", 0x85, protocol::kModelVarnis, 1},
        UnplugCase{"PasswordReset", Function::PasswordReset, "controller:5:halvex", 0x85, protocol::kModelVarnis, 1}),
    [](const ::testing::TestParamInfo<UnplugCase>& param) { return std::string(param.param.name); });

// A dialog whose dialogue has come to rest keeps its results on screen when the port goes:
// one box names the port, the buttons that talk to the controller are disabled, Copy stays.
TEST_F(UnplugTest, ADialogAtRestStaysOpenWithItsResultsWhenThePortGoes) {
    addDevice("controller:5:irlend");
    CEventDisplay dialog(0x85, protocol::kModelTessiva);
    std::size_t rowsBefore = 0;
    std::size_t rowsAfter = 0;
    bool readAgainEnabled = true;
    bool copyEnabled = false;
    std::function<void()> whenTold = [&] {
        if (shell.boxes().empty()) {
            step(whenTold);
            return;
        }
        rowsAfter = dialog.item<platform::ListBox>(ids::kIdcTraceBuffer)->count();
        readAgainEnabled = dialog.item<platform::Button>(ids::kIdcReadAgain)->isEnabled();
        copyEnabled = dialog.item<platform::Button>(ids::kIdcCopyToClipboard)->isEnabled();
        dialog.userPressEscape();
    };
    setFunctionListener([&](platform::Window&, FunctionStatus status) {
        if (status != FunctionStatus::Settled) return;
        rowsBefore = dialog.item<platform::ListBox>(ids::kIdcTraceBuffer)->count();
        step([&] {
            stopDevices();
            wire.farEnd().unplug();
            step(whenTold);
        });
    });
    runDevices();
    EXPECT_EQ(dialog.doModal(), platform::IDCANCEL);
    setFunctionListener({});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{goneText()});
    EXPECT_GT(rowsBefore, 0u);
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_FALSE(readAgainEnabled);
    EXPECT_TRUE(copyEnabled);
    EXPECT_TRUE(protocol::Line::openLines().empty());
}

// The auto-detection keeps its dialog open with what it found; Cancel, and a scan on the
// new wire asks every id again and finds the controller.
TEST_F(UnplugTest, TheScanStopsAndScansAgainOnANewWire) {
    addDevice("controller:3:halvex");
    std::string device = "Pavona";
    std::string model = "Tessiva";
    {
        CAutodetect dialog(0, device, model);
        bool pulled = false;
        std::function<void()> pullAtId5 = [&] {
            if (!pulled && !requestsTo(0x85).empty()) {
                stopDevices();
                wire.farEnd().unplug();
                pulled = true;
            }
            if (dialog.itemText(ids::kIdcScanStatus).rfind("Scan stopped", 0) == 0) {
                dialog.userPressEscape();
                return;
            }
            step(pullAtId5);
        };
        step(pullAtId5);
        runDevices();
        EXPECT_EQ(dialog.doModal(), platform::IDCANCEL);
    }
    EXPECT_EQ(boxTexts(), std::vector<std::string>{goneText()});
    EXPECT_TRUE(protocol::Line::openLines().empty());

    shell.clearLog();
    wire.plugNew();
    CAutodetect dialog(0, device, model);
    bool completed = false;
    int found = 0;
    setFunctionListener([&](platform::Window&, FunctionStatus status) {
        if (status != FunctionStatus::Settled) return;
        completed = dialog.scanCompleted();
        found = dialog.item<platform::ListBox>(ids::kIdcScanList)->count();
        step([&] {
            stopDevices();
            dialog.userPressEscape();
        });
    });
    runDevices();
    dialog.doModal();
    setFunctionListener({});
    EXPECT_TRUE(completed);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(boxTexts().empty());
}

}  // namespace
}  // namespace functions::testing

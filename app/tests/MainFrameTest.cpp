// The main frame's settings and command rules.
#include "ServiceAppTest.h"

#include "functions/FunctionStatus.h"
#include "functions/FunctionWindow.h"
#include "protocol/OpenControllerLine.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/SerialIds.h"

namespace app::testing {
namespace {

using platform::loadString;

// Helpers that change settings the way the user would and query command states.
class MainFrameTest : public ServiceAppTest {
protected:
    // Writes both texts, then runs the Parameters command. Its dialog is dismissed with Escape,
    // and the frame re-reads the profile anyway.
    void setDevice(const std::string& deviceText, const std::string& modelName) {
        const std::string section = loadString(ids::kIdsSectionDevice);
        serviceApp->writeProfileString(section, loadString(ids::kIdsValueDeviceText), deviceText);
        serviceApp->writeProfileString(section, loadString(ids::kIdsValueModelName), modelName);
        // The parameter command re-reads the settings, whatever the dialog did.
        step([this] { topDialog()->userPressEscape(); });
        frame->userCommand(ids::kCmdParameters);
    }
    bool enabled(unsigned command) {
        // Pending messages are processed first, so the query sees up-to-date command states.
        pump();
        return frame->isCommandEnabled(command);
    }
};

TEST_F(MainFrameTest, DeviceTextGivesTheAddressByte) {
    start();
    struct Case {
        const char* text;
        std::uint8_t address;
    };
    // Traced through deviceAddressFromText. "ID  7" skips the extra blank and gives 0x87. "ID x"
    // has no digit and gives 0x80. "5" is too short and gives 0x80. "pavona" is not the exact
    // default text, so "ona" is parsed and gives 0x80.
    const Case cases[] = {
        {"Pavona", 0xBF}, {"ID 5", 0x85}, {"ID 12", 0x8C},   {"ID 300", 0xAC}, {"ID  7", 0x87},
        {"ID x", 0x80},   {"5", 0x80},    {"XY 9abc", 0x89}, {"", 0x80},       {"pavona", 0x80},
    };
    for (const auto& c : cases) {
        setDevice(c.text, "Tessiva");
        EXPECT_EQ(frame->deviceAddress(), c.address) << '"' << c.text << '"';
    }
}

TEST_F(MainFrameTest, ModelNameGivesTheFamily) {
    start();
    struct Case {
        const char* name;
        int family;
    };
    // The match is exact and case-sensitive; unknown and empty names both fall to family 1.
    const Case cases[] = {{"Tessiva", 0}, {"Varnis", 2}, {"Pellora", 1}, {"tessiva", 1}, {"Unknown", 1}, {"", 1}};
    for (const auto& c : cases) {
        setDevice("ID 1", c.name);
        EXPECT_EQ(frame->modelFamily(), c.family) << c.name;
    }
}

TEST_F(MainFrameTest, FunctionCommandsFollowTheIdleFlagWhileSettingsStayEnabled) {
    start();
    const unsigned functions[] = {ids::kCmdFramLoad,       ids::kCmdFramSave, ids::kCmdFramMarker,
                                  ids::kCmdReference,      ids::kCmdEvents,   ids::kCmdControllerDownload,
                                  ids::kCmdPvDownload,     ids::kCmdSelfTest, ids::kCmdResetPasswords,
                                  ids::kCmdNetworkDownload};
    const unsigned always[] = {ids::kCmdInterface, ids::kCmdTraceWindow, ids::kCmdParameters, ids::kCmdAbout,
                               ids::kCmdExit};
    // While busy, every function command is disabled and every settings command stays enabled.
    frame->SetIdle(0);
    for (unsigned c : functions) EXPECT_FALSE(enabled(c)) << c;
    for (unsigned c : always) EXPECT_TRUE(enabled(c)) << c;
    // On the toolbar only About stays enabled while busy. Separators (command 0) are skipped.
    for (const auto& button : frame->toolBar().buttons()) {
        if (button.command != 0) {
            EXPECT_EQ(button.enabled, button.command == ids::kCmdAbout) << button.command;
        }
    }
    // Setting the frame idle again re-enables all ten function commands.
    frame->SetIdle(1);
    for (unsigned c : functions) EXPECT_TRUE(enabled(c)) << c;
}

TEST_F(MainFrameTest, PasswordResetIsDisabledForThePelloraFamilyEvenWhenIdle) {
    start();
    // Only the flagged password reset is disabled for this family. Other function commands stay
    // enabled, and another family enables it again.
    setDevice("ID 7", "Pellora");
    EXPECT_FALSE(enabled(ids::kCmdResetPasswords));
    EXPECT_TRUE(enabled(ids::kCmdReference));
    setDevice("ID 7", "Varnis");
    EXPECT_TRUE(enabled(ids::kCmdResetPasswords));
}

TEST_F(MainFrameTest, SettingsAreReadAtCreationFromTheProfile) {
    {
        // This profile uses literal names that may not be the module's strings; the values written
        // below decide the result either way.
        platform::Profile written(tempDir() / "profile.ini");
        ASSERT_TRUE(written.writeString("Device", "Device", "ID 12"));
    }
    start();
    // The section and value names are the module's strings; whatever they are, a profile
    // written under them is what the frame reads.
    const std::string section = loadString(ids::kIdsSectionDevice);
    serviceApp->writeProfileString(section, loadString(ids::kIdsValueDeviceText), "ID 9");
    serviceApp->writeProfileString(section, loadString(ids::kIdsValueModelName), "Varnis");
    // A full shutdown and restart, so the values must come from stored settings rather than
    // memory.
    serviceApp->exitInstance();
    serviceApp.reset();
    start();
    // "ID 9" gives 9 | 0x80 = 0x89.
    EXPECT_EQ(frame->deviceAddress(), 0x89);
    EXPECT_EQ(frame->modelFamily(), 2);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

TEST_F(MainFrameTest, TraceCommandCreatesTheTraceWindowOnceAndShowsItAgainWithItsRows) {
    start();
    // No trace channel is registered before the first trace command.
    EXPECT_EQ(protocol::traceWindow(), nullptr);
    frame->userCommand(ids::kCmdTraceWindow);
    serial::CTraceWnd& trace = frame->traceWindow();
    ASSERT_TRUE(trace.exists());
    EXPECT_TRUE(trace.isVisible());
    EXPECT_EQ(trace.ownerHandle(), frame->handle());
    // Lines opened from now on feed its channel.
    EXPECT_EQ(protocol::traceWindow(), &trace.channel());
    // A record added now must survive hiding and showing the window again.
    trace.channel().AddRecord({.count = 1, .data = {0x31}, .sequence = 1});
    pump();

    // Closing only hides the window: the same handle and its record come back on the next command.
    trace.requestClose();
    pump();
    EXPECT_FALSE(trace.isVisible());
    const platform::Handle window = trace.handle();
    frame->userCommand(ids::kCmdTraceWindow);
    EXPECT_EQ(trace.handle(), window);
    EXPECT_TRUE(trace.isVisible());
    EXPECT_EQ(trace.channel().recordList().count(), 1);

    // Destroying the frame takes the trace window with it and unregisters its channel.
    frame->destroyWindow();
    EXPECT_FALSE(trace.exists());
    EXPECT_EQ(protocol::traceWindow(), nullptr);
}

TEST_F(MainFrameTest, SettingsCommandsOpenTheirDialogsModally) {
    start();
    struct Case {
        unsigned command;
        unsigned templateId;
    };
    const Case cases[] = {{ids::kCmdParameters, ids::kIddParameters},
                          {ids::kCmdInterface, ids::kIddInterface},
                          {ids::kCmdAbout, ids::kIddAbout}};
    for (const auto& c : cases) {
        unsigned shown = 0;
        bool frameEnabled = true;
        // The step runs inside the modal loop, while the dialog is on top and the frame is
        // disabled.
        step([&] {
            shown = topDialog()->templateId();
            frameEnabled = frame->isEnabled();
            topDialog()->userPressEscape();
        });
        EXPECT_TRUE(frame->userCommand(c.command));
        EXPECT_EQ(shown, c.templateId) << c.command;
        EXPECT_FALSE(frameEnabled) << c.command;
        EXPECT_TRUE(frame->isEnabled()) << c.command;  // the owner is enabled again
    }
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// A modeless function window that talks to nobody: busy from its start until the test
// ends it, or refusing to start.
class StandInFunction final : public functions::FunctionWindow {
public:
    // `alive` counts live instances, so the tests can see when a window has deleted itself.
    explicit StandInFunction(bool starts) : FunctionWindow("StandInFunction"), starts_(starts) { ++alive; }
    ~StandInFunction() override { --alive; }
    void end() { finish(platform::IDOK, {}); }
    static inline int alive = 0;

protected:
    bool onStart() override {
        if (starts_) SetBusy(true);
        return starts_;
    }

private:
    bool starts_;
};

class FunctionLifeCycleTest : public MainFrameTest {
protected:
    // Routes the FRAM save command to a stand-in; `opened` is the window while it lives.
    void routeToStandIn(bool starts) {
        // `opened` is reset to null when Create fails, because the window is already gone by then.
        frame->replaceOpener(ids::kCmdFramSave, [this, starts](CMainFrame& f) {
            opened = new StandInFunction(starts);
            if (!opened->Create(f.handle(), f.deviceAddress(), f.modelFamily())) opened = nullptr;
        });
        // Counts the Ended notifications, one per function that finished.
        functions::setFunctionListener([this](platform::Window&, functions::FunctionStatus status) {
            if (status == functions::FunctionStatus::Ended) ++ended;
        });
    }
    void TearDown() override {
        // The listener is cleared so it cannot reach a fixture that no longer exists.
        functions::setFunctionListener({});
        MainFrameTest::TearDown();
    }

    StandInFunction* opened = nullptr;
    int ended = 0;
};

TEST_F(FunctionLifeCycleTest, ModelessFunctionHoldsTheFrameBusyUntilItClosesItself) {
    start();
    routeToStandIn(true);
    ASSERT_TRUE(frame->userCommand(ids::kCmdFramSave));
    ASSERT_NE(opened, nullptr);
    // The window is a hidden child of the frame, and the frame is busy and names the command.
    EXPECT_EQ(opened->parentHandle(), frame->handle());
    EXPECT_FALSE(opened->isVisible());
    EXPECT_EQ(frame->idle(), 0);
    EXPECT_EQ(frame->statusBar().paneText(0), "Running: Save FRAM to file");
    EXPECT_FALSE(enabled(ids::kCmdEvents));
    EXPECT_TRUE(enabled(ids::kCmdParameters));
    EXPECT_FALSE(frame->userCommand(ids::kCmdFramSave));  // one function at a time

    opened->end();  // WM_CLOSE_FUNCTION is posted: the window lives until it is handled
    EXPECT_EQ(StandInFunction::alive, 1);
    // Only after the pump is the window deleted, Ended counted and the frame idle with the idle
    // text.
    pump();
    EXPECT_EQ(StandInFunction::alive, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(frame->idle(), 1);
    EXPECT_EQ(frame->statusBar().paneText(0), "Ready");
    EXPECT_TRUE(enabled(ids::kCmdEvents));
}

// A modal function names itself in the status bar while its dialog is open.
TEST_F(FunctionLifeCycleTest, TheStatusBarNamesAModalFunctionWhileItsDialogIsOpen) {
    start();
    std::string shown;
    // The opener reads the pane while it runs, which shows the running text is set before any
    // window opens.
    frame->replaceOpener(ids::kCmdSelfTest, [&](CMainFrame& f) { shown = f.statusBar().paneText(0); });
    ASSERT_TRUE(frame->userCommand(ids::kCmdSelfTest));
    EXPECT_EQ(shown, "Running: " + loadString(ids::kCmdSelfTest).substr(loadString(ids::kCmdSelfTest).find('\n') + 1));
    EXPECT_EQ(frame->statusBar().paneText(0), "Ready");
}

TEST_F(FunctionLifeCycleTest, FunctionThatCannotStartDeletesItselfAndLeavesTheFrameIdle) {
    start();
    routeToStandIn(false);
    EXPECT_TRUE(frame->userCommand(ids::kCmdFramSave));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(StandInFunction::alive, 0);
    EXPECT_EQ(frame->idle(), 1);
    EXPECT_EQ(frame->statusBar().paneText(0), "Ready");
}

// File > Exit while a function runs asks first: No keeps both running, Yes ends the
// function with the frame. Without a running function Exit asks nothing.
TEST_F(FunctionLifeCycleTest, ExitWhileAFunctionRunsAsksAndYesEndsItCleanly) {
    start();
    routeToStandIn(true);
    ASSERT_TRUE(frame->userCommand(ids::kCmdFramSave));
    // The answer is queued before Exit, because the box is modal.
    shell.answerBox(platform::IDNO);
    serviceApp->onAppCommand(ids::kCmdExit);
    pump();
    // Exactly one question, naming the running command, with Yes and No buttons.
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text,
              platform::formatText(loadString(ids::kIdsConfirmExitWhileRunning), "Save FRAM to file"));
    EXPECT_EQ(shell.boxes()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(frame->exists());
    EXPECT_EQ(StandInFunction::alive, 1);

    shell.answerBox(platform::IDYES);
    serviceApp->onAppCommand(ids::kCmdExit);
    pump();
    EXPECT_EQ(StandInFunction::alive, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(FunctionLifeCycleTest, ExitWithoutARunningFunctionAsksNothing) {
    start();
    serviceApp->onAppCommand(ids::kCmdExit);
    pump();
    // An idle frame closes without asking.
    EXPECT_TRUE(shell.boxes().empty());
}

TEST_F(FunctionLifeCycleTest, ClosingTheFrameEndsARunningFunction) {
    start();
    routeToStandIn(true);
    ASSERT_TRUE(frame->userCommand(ids::kCmdFramSave));
    // Destroying the frame directly asks nothing and still ends the function once.
    frame->destroyWindow();
    EXPECT_EQ(StandInFunction::alive, 0);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace app::testing

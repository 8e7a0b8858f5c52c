// The runner every command drives its function through: a modeless function that asks
// before it acts runs to its end with the answer the command line gives, an error box
// ends a modeless function that would wait forever, and an error box in a modal function
// closes the dialog; both fail the run.
#include <sstream>

#include "app/CMainFrame.h"
#include "cli/BoxPolicy.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/FunctionDriver.h"
#include "functions/FunctionWindow.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

constexpr unsigned kAsk = platform::kWmUser + 1;

// A modeless function that, once started, shows its box on a turn of its own, as a
// function does when its device answers. Counts the instances of each kind alive.
template <class Kind>
class BoxFunction : public functions::FunctionWindow {
public:
    static inline int alive = 0;
    BoxFunction() : FunctionWindow("BoxFunction") { ++alive; }
    ~BoxFunction() override { --alive; }

protected:
    virtual void showBox() = 0;

    bool onStart() override {
        SetBusy(true);
        return platform::postMessage(handle(), kAsk);
    }
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override {
        if (message != kAsk) return FunctionWindow::onMessage(message, wParam, lParam);
        showBox();
        return 0;
    }
};

// Asks before it changes anything, as the functions that write to the controller do.
class AskingFunction final : public BoxFunction<AskingFunction> {
public:
    static inline int answer = 0;

protected:
    void showBox() override {
        answer = platform::messageBox("Write it?", "Please Confirm", platform::MessageIcon::Warning,
                                      platform::MessageButtons::YesNo);
        finish(platform::IDOK, {});
    }
};

// Waits for its device without a time-out (as a download waits for a boot loader's
// greeting) and is told on the way that the line has gone.
class WaitingFunction final : public BoxFunction<WaitingFunction> {
protected:
    void showBox() override {
        platform::messageBox("The serial port has gone.", "Serial Line Error", platform::MessageIcon::Error);
    }
};

// A modal function whose dialogue fails at once with an error box and waits for Cancel.
class FailingDialog final : public platform::Dialog {
public:
    FailingDialog() : platform::Dialog(ids::kIddAbout) {}

protected:
    bool onInitDialog() override {
        Dialog::onInitDialog();
        platform::postMessage(handle(), kAsk);
        return true;
    }
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override {
        if (message != kAsk) return Dialog::onMessage(message, wParam, lParam);
        platform::messageBox("The device did not answer in time.", "Communication Error",
                             platform::MessageIcon::Warning, platform::MessageButtons::RetryCancel);
        return 0;
    }
};

class FunctionDriverTest : public functions::testing::FunctionWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(frame.Create()); }

    int run(bool yes, void (*open)(CMainFrame&)) {
        frame.replaceOpener(ids::kCmdFramSave, open);
        Console console(out, err, false);
        BoxPolicy policy(console, yes);
        policy.install(shell);
        const CommandLine commandLine;
        CommandContext context{commandLine, frame, backend, console, policy};
        FunctionDriver driver(context);
        return driver.run(ids::kCmdFramSave);
    }

    CMainFrame frame;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FunctionDriverTest, ModelessFunctionRunsToItsEndWithTheAnswerOfTheCommandLine) {
    struct Case {
        bool yes;
        int answer;
        int status;
    };
    for (const Case& c : {Case{true, platform::IDYES, kExitOk}, Case{false, platform::IDNO, kExitDeclined}}) {
        const int status = run(
            c.yes, [](CMainFrame& f) { (new AskingFunction)->Create(f.handle(), f.deviceAddress(), f.modelFamily()); });
        EXPECT_EQ(status, c.status) << c.yes;
        EXPECT_EQ(AskingFunction::answer, c.answer) << c.yes;
        EXPECT_EQ(AskingFunction::alive, 0);
        EXPECT_EQ(frame.idle(), 1);
    }
}

TEST_F(FunctionDriverTest, ErrorBoxEndsAModelessFunctionThatWouldWaitForeverAndFailsTheRun) {
    const int status = run(
        false, [](CMainFrame& f) { (new WaitingFunction)->Create(f.handle(), f.deviceAddress(), f.modelFamily()); });
    EXPECT_EQ(status, kExitFailure);
    EXPECT_EQ(WaitingFunction::alive, 0);
    EXPECT_EQ(frame.idle(), 1);
    EXPECT_EQ(err.str(), "Serial Line Error: The serial port has gone.\n");
}

TEST_F(FunctionDriverTest, ErrorBoxClosesTheFunctionsDialogAndFailsTheRun) {
    const int status = run(false, [](CMainFrame&) {
        FailingDialog dialog;
        dialog.doModal();
    });
    EXPECT_EQ(status, kExitFailure);
    EXPECT_EQ(err.str(), "Communication Error: The device did not answer in time.\n");
}

}  // namespace
}  // namespace cli

// The layer's queue, timers and nested loops inside Qt's event loop.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <thread>

#include "QtAppTest.h"
#include "TestWindows.h"
#include "platform/Messages.h"

namespace platform::qt::testing {
namespace {

class LoopTest : public QtAppTest {};

// A user message number above kWmUser; each test's onUser handler acts only on this number and
// returns 0 for every other message.
constexpr std::uint32_t kAsk = kWmUser + 1;

TEST_F(LoopTest, WorkerThreadSendIsHandledWhileAModalDialogRuns) {
    loadResources(TEST_RESOURCES);
    ProbeWindow target;
    ASSERT_TRUE(target.create());
    Dialog dialog(501);
    bool handledOnUiThread = false;
    bool dialogShown = false;
    // Runs on whichever thread delivers the message. It records whether that is the UI thread and
    // whether the dialog is showing, then ends the dialog with IDOK so doModal returns. Its
    // result, wParam times 6, turns the worker's 7 into the 42 checked below.
    target.onUser = [&](std::uint32_t message, WParam wParam, LParam) -> LResult {
        if (message != kAsk) return 0;
        handledOnUiThread = app->isUiThread();
        dialogShown = widgetOf<QDialog>(dialog) != nullptr && widgetOf<QDialog>(dialog)->isVisible();
        dialog.endDialog(IDOK);
        return static_cast<LResult>(wParam * 6);
    };
    std::atomic<LResult> answer{0};
    // Started from the zero-delay timer below, so the blocking sendMessage begins while doModal's
    // loop is the one running, and the handler must be reached through that nested loop.
    std::thread worker;
    // Starts once the dialog's loop runs.
    QTimer::singleShot(0, [&] { worker = std::thread([&] { answer = sendMessage(target.handle(), kAsk, 7, 0); }); });
    QTimer::singleShot(10000, [&] { dialog.endDialog(-2); });  // bound: a hang fails the test

    EXPECT_EQ(dialog.doModal(), IDOK);
    // Joined only after doModal has returned. By then the handler has run, and the answer the
    // worker stored can be read.
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_TRUE(handledOnUiThread);
    EXPECT_TRUE(dialogShown);
}

// All three posts are queued and the thread has finished before any loop runs. Only waitUntil's
// run of Qt's loop delivers them, and they must arrive in the order posted.
TEST_F(LoopTest, PostFromAnotherThreadRunsInQtsLoop) {
    ProbeWindow target;
    ASSERT_TRUE(target.create());
    std::vector<WParam> received;
    target.onUser = [&](std::uint32_t message, WParam wParam, LParam) -> LResult {
        if (message == kAsk) received.push_back(wParam);
        return 0;
    };
    std::thread worker([&] {
        for (WParam i = 1; i <= 3; ++i) postMessage(target.handle(), kAsk, i, 0);
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<WParam>{1, 2, 3}));
}

TEST_F(LoopTest, TimersTickRepeatedly) {
    ProbeWindow window;
    ASSERT_TRUE(window.create());
    std::vector<unsigned> ticks;
    window.onTick = [&](unsigned id) { ticks.push_back(id); };
    // Timer id 5 every 10 ms. onTick gets the id back, so the first recorded tick must be 5.
    window.setTimer(5, 10);
    ASSERT_TRUE(waitUntil([&] { return ticks.size() >= 3; }));
    // Stops the timer before the checks, so no further ticks change the vector while it is being
    // read.
    window.killTimer(5);
    EXPECT_EQ(ticks.front(), 5u);
}

TEST_F(LoopTest, TimerFiresWhileAMessageBoxIsOpen) {
    ProbeWindow window;
    ASSERT_TRUE(window.create());
    int ticks = 0;
    bool boxOpenAtTick = false;
    // Runs inside the message box's own loop. It looks for a visible QMessageBox among the
    // top-level widgets and clicks Retry, which ends messageBox with IDRETRY.
    window.onTick = [&](unsigned) {
        ++ticks;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box != nullptr && box->isVisible()) {
                boxOpenAtTick = true;
                box->button(QMessageBox::Retry)->click();
            }
        }
    };
    window.setTimer(1, 20);
    // Fallback after 10 s if the timer never reaches the box: Cancel is clicked, so messageBox
    // returns IDCANCEL and the test fails instead of hanging.
    QTimer::singleShot(10000, [] {  // bound
        whenBoxShows([](QMessageBox& box) {
            if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->click();
        });
    });
    const int answer =
        messageBox("The controller does not answer.", "Line error", MessageIcon::Warning, MessageButtons::RetryCancel);
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(boxOpenAtTick);
}

}  // namespace
}  // namespace platform::qt::testing

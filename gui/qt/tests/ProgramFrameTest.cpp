// The program's own start on the desktop backend: the service application creates its
// main frame from the module, and the frame is rendered to PNG as the technician sees it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "QtAppTest.h"
#include "app/CMainFrame.h"
#include "app/CServiceApp.h"
#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "resources/ids/ShellIds.h"

namespace platform::qt::testing {
namespace {

class ProgramFrameTest : public QtAppTest {
protected:
    void SetUp() override {
        profileDir_ = QDir::temp().filePath(QStringLiteral("zolvane-qt-%1").arg(std::rand()));
        QDir().mkpath(profileDir_);
        setenv("ZOLVANE_PROFILE", (profileDir_ + "/profile.ini").toUtf8().constData(), 1);
        QDir().mkpath(SCREENSHOT_DIR);
    }
    void TearDown() override {
        unsetenv("ZOLVANE_PROFILE");
        QDir(profileDir_).removeRecursively();
    }

private:
    QString profileDir_;
};

TEST_F(ProgramFrameTest, ServiceApplicationShowsItsMainFrame) {
    CServiceApp serviceApp(TOSQUEL_MODULE);
    ASSERT_TRUE(serviceApp.initInstance());
    CMainFrame* frame = serviceApp.mainFrame();
    auto* main = widgetOf<QMainWindow>(*frame);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    const QImage image = main->grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/program-frame.png")));
    EXPECT_EQ(image.size(), QSize(390, 320));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Tarquil Jukebox Service Application"));
    auto* bar = main->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 12);
    EXPECT_TRUE(bar->actions()[10]->isSeparator());

    // While a function window runs, the function buttons turn grey; About stays.
    frame->SetIdle(0);  // as a function window does while handling a message
    app->wakeUp();
    ASSERT_TRUE(waitUntil([&] { return !bar->actions()[0]->isEnabled(); }));
    EXPECT_TRUE(bar->actions()[11]->isEnabled());
    serviceApp.exitInstance();
}

// The keyboard stays with the modal dialog: after an error box it is back there (also
// where no window manager would give it back), and a click on the main window, which the
// dialog has disabled, hands it straight back to the dialog.
TEST_F(ProgramFrameTest, KeyboardGoesBackToTheDialogAfterABoxAndStaysWithIt) {
    CServiceApp serviceApp(TOSQUEL_MODULE);
    ASSERT_TRUE(serviceApp.initInstance());
    CMainFrame* frame = serviceApp.mainFrame();
    auto* main = widgetOf<QMainWindow>(*frame);
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));

    Dialog* parameters = nullptr;
    QWidget* dialogWidget = nullptr;
    bool activeAfterBox = false;
    bool activeAfterClick = false;
    int stage = 0;
    int ticks = 0;
    // The box's OK, from a timer of its own: a timer does not fire again inside its own slot.
    QTimer boxPoll;
    QObject::connect(&boxPoll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        switch (stage) {
        case 0:  // the parameter dialog is up and has the keyboard: an error box from it
            for (Window* w : app->topLevelWindows()) {
                auto* dialog = dynamic_cast<Dialog*>(w);
                if (dialog != nullptr && dialog->templateId() == ids::kIddParameters) parameters = dialog;
            }
            if (parameters == nullptr) return;
            dialogWidget = backend.widgetFor(parameters->handle())->window();
            if (QApplication::activeWindow() != dialogWidget) return;
            stage = 1;
            boxPoll.start(5);
            messageBox("COM1 has gone", "Serial Line Error", MessageIcon::Error, MessageButtons::Ok,
                       parameters->handle());
            boxPoll.stop();
            stage = 2;
            return;
        case 2:  // the keyboard is back with the dialog; then a click on the main window
            if (QApplication::activeWindow() == dialogWidget) {
                activeAfterBox = true;
            } else if (++ticks < 100) {
                return;
            }
            main->activateWindow();
            ticks = 0;
            stage = 3;
            return;
        case 3:
            if (++ticks < 20) return;
            activeAfterClick = QApplication::activeWindow() == dialogWidget;
            stage = 4;
            parameters->userPressEscape();
            return;
        default: return;
        }
    });
    poll.start(5);
    frame->userCommand(ids::kCmdParameters);
    poll.stop();
    EXPECT_EQ(stage, 4);
    EXPECT_TRUE(activeAfterBox);
    EXPECT_TRUE(activeAfterClick);
    serviceApp.exitInstance();
}

}  // namespace
}  // namespace platform::qt::testing

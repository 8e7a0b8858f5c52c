// The program's own start on the desktop backend: the service application creates its
// main frame from the module, and the frame, the event display and the trace window are
// rendered to PNG as the technician sees them on the simulated line.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "QtAppTest.h"
#include "app/CMainFrame.h"
#include "app/CServiceApp.h"
#include "functions/FunctionStatus.h"
#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/ShellIds.h"
#include "platform/Shell.h"
#include "sim/SimulatedPort.h"

namespace platform::qt::testing {
namespace {

class ProgramFrameTest : public QtAppTest {
protected:
    void SetUp() override {
        // A folder of this process's own: the tests run side by side, and a name shared
        // with another process would lose this one's profile in the middle of a test.
        ASSERT_TRUE(profileDir_.isValid());
        setenv("ZOLVANE_PROFILE", profileDir_.filePath("profile.ini").toUtf8().constData(), 1);
        QDir().mkpath(SCREENSHOT_DIR);
    }
    // COM1 leads to the built-in simulated line, as in the profile of the run command.
    void useSimulatedLine() {
        QFile profile(profileDir_.filePath("profile.ini"));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write("[Ports]\nCOM1=sim:\n");
        profile.close();
        sim::registerSimScheme();
    }
    void TearDown() override { unsetenv("ZOLVANE_PROFILE"); }

private:
    QTemporaryDir profileDir_;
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

// Pixels of a colour, give or take a little for anti-aliasing.
int pixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++count;
        }
    }
    return count;
}

TEST_F(ProgramFrameTest, EventDisplayAndTraceWindowShowTheSimulatedLine) {
    useSimulatedLine();
    CServiceApp serviceApp(TOSQUEL_MODULE);
    ASSERT_TRUE(serviceApp.initInstance());
    CMainFrame* frame = serviceApp.mainFrame();
    frame->userCommand(ids::kCmdTraceWindow);
    auto* trace = widgetOf<QWidget>(frame->traceWindow());
    ASSERT_NE(trace, nullptr);
    ASSERT_TRUE(waitUntil([&] { return trace->isVisible(); }));

    // Once the display has read everything, both windows are photographed and it is closed.
    QImage display;
    QImage traced;
    QStringList traceRows;
    bool boldFixedPitch = false;
    functions::setFunctionListener([&](Window& window, functions::FunctionStatus status) {
        auto* dialog = dynamic_cast<Dialog*>(&window);
        if (status != functions::FunctionStatus::Settled || dialog == nullptr) return;
        const Handle handle = dialog->handle();
        QTimer::singleShot(0, [&, handle] {
            auto* open = dynamic_cast<Dialog*>(app->find(handle));
            if (open == nullptr) return;
            auto* widget = widgetOf<QDialog>(*open);
            auto* rows = dynamic_cast<QListWidget*>(backend.widgetFor(open->control(ids::kIdcTraceBuffer)->handle()));
            for (int i = 0; rows != nullptr && i < rows->count(); ++i) traceRows << rows->item(i)->text();
            // Fixed pitch as the technician sees it: some monospaced fonts (Noto Sans Mono)
            // do not declare it, but every character takes the same width.
            const QFontMetrics metrics(rows != nullptr ? rows->font() : QFont());
            boldFixedPitch = rows != nullptr && rows->font().bold() &&
                             (QFontInfo(rows->font()).fixedPitch() || metrics.horizontalAdvance(QLatin1Char('i')) ==
                                                                          metrics.horizontalAdvance(QLatin1Char('W')));
            display = widget->grab().toImage();
            traced = trace->grab().toImage();
            open->userPressEscape();
            app->wakeUp();
        });
    });
    frame->userCommand(ids::kCmdEvents);
    functions::setFunctionListener({});

    ASSERT_FALSE(display.isNull());
    ASSERT_TRUE(display.save(QStringLiteral(SCREENSHOT_DIR "/program-events.png")));
    ASSERT_TRUE(traced.save(QStringLiteral(SCREENSHOT_DIR "/program-trace.png")));
    ASSERT_EQ(traceRows.size(), 10);
    EXPECT_EQ(traceRows[5], QStringLiteral("004:3009 : 0.03 <-> 12.05"));
    EXPECT_TRUE(boldFixedPitch);
    EXPECT_EQ(traced.size(), QSize(340, 300));
    // The rows: frame bytes in green, the other bytes in black on the gray list.
    EXPECT_GT(pixelsNear(traced, QColor(0, 128, 64)), 5);
    EXPECT_GT(pixelsNear(traced, QColor(0, 0, 0)), 500);
    EXPECT_GT(pixelsNear(traced, QColor(192, 192, 192)), 10000);
    EXPECT_GT(frame->traceWindow().channel().recordList().count(), 20);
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

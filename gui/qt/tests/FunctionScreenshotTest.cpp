// The self test and the reference positions of each model family as the technician sees
// them in the desktop program: the service application on the demonstration line, the
// device chosen as the parameter dialog stores it, the menu command given, and the dialog
// rendered to PNG once it shows the controller's values.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "QtAppTest.h"
#include "app/CMainFrame.h"
#include "app/CServiceApp.h"
#include "functions/CTransProg.h"
#include "functions/FunctionStatus.h"
#include "platform/Dialog.h"
#include "protocol/LineMessages.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/ShellIds.h"
#include "sim/SimulatedPort.h"

namespace platform::qt::testing {
namespace {

struct Shot {
    const char* name;
    unsigned command;
    const char* device;  // a controller of the demonstration line
    const char* model;
    const char* shownText;  // a value one of the dialog's fields shows
};

class FunctionScreenshotTest : public QtAppTest, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        sim::registerSimScheme();
        // A folder of this process's own: tests run side by side.
        ASSERT_TRUE(profileDir_.isValid());
        // The profile of the run command: COM1 leads to the built-in simulated line.
        const QString profile = profileDir_.filePath("profile.ini");
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Ports]\nCOM1=sim:\n");
        file.close();
        setenv("ZOLVANE_PROFILE", profile.toUtf8().constData(), 1);
        QDir().mkpath(SCREENSHOT_DIR);
    }
    void TearDown() override {
        functions::setFunctionListener({});
        unsetenv("ZOLVANE_PROFILE");
    }

private:
    QTemporaryDir profileDir_;
};

TEST_P(FunctionScreenshotTest, DialogShowsTheControllersValues) {
    const Shot& shot = GetParam();
    CServiceApp serviceApp(TOSQUEL_MODULE);
    ASSERT_TRUE(serviceApp.initInstance());
    CMainFrame* frame = serviceApp.mainFrame();
    const std::string section = loadString(ids::kIdsSectionDevice);
    serviceApp.writeProfileString(section, loadString(ids::kIdsValueDeviceText), shot.device);
    serviceApp.writeProfileString(section, loadString(ids::kIdsValueModelName), shot.model);
    frame->LoadDeviceSettings();

    QImage image;
    QStringList texts;
    functions::setFunctionListener([&](Window& window, functions::FunctionStatus status) {
        if (status != functions::FunctionStatus::Settled) return;
        auto* dialog = dynamic_cast<Dialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, [&, dialog] {
            auto* widget = widgetOf<QDialog>(*dialog);
            if (widget != nullptr) {
                image = widget->grab().toImage();
                for (QLineEdit* edit : widget->findChildren<QLineEdit*>()) texts << edit->text();
                for (QLabel* label : widget->findChildren<QLabel*>()) texts << label->text();
            }
            dialog->userPressEscape();
        });
    });
    frame->userCommand(shot.command);
    functions::setFunctionListener({});

    ASSERT_FALSE(image.isNull()) << "the dialog did not come to rest with the controller's values";
    ASSERT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/function-%1.png").arg(shot.name)));
    EXPECT_TRUE(texts.contains(QString::fromUtf8(shot.shownText))) << texts.join("|").toStdString();
    QHash<QRgb, int> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++colours[image.pixel(x, y)];
    }
    EXPECT_GT(colours.size(), 8);
    serviceApp.exitInstance();
}

INSTANTIATE_TEST_SUITE_P(Demo, FunctionScreenshotTest,
                         ::testing::Values(Shot{"events-tessiva", ids::kCmdEvents, "Pavona", "Tessiva", "0001"},
                                           Shot{"selftest-varnis", ids::kCmdSelfTest, "ID 3", "Varnis", "-128"},
                                           Shot{"reference-tessiva", ids::kCmdReference, "Pavona", "Tessiva", "3200"},
                                           Shot{"reference-varnis", ids::kCmdReference, "ID 3", "Varnis", "8000"},
                                           Shot{"reference-pellora", ids::kCmdReference, "ID 12", "Pellora", "400"}),
                         [](const ::testing::TestParamInfo<Shot>& c) {
                             std::string name = c.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// A transfer under way as the technician sees it: the main frame names the running
// function in its status bar, and the progress dialog shows its bar and a Cancel that the
// function allows (the time left comes once the pace is known, after a second).
TEST_F(FunctionScreenshotTest, ATransferUnderWayShowsItsBarTimeLeftCancelAndTheRunningFunction) {
    CServiceApp serviceApp(TOSQUEL_MODULE);
    ASSERT_TRUE(serviceApp.initInstance());
    CMainFrame* frame = serviceApp.mainFrame();
    CTransProg progress;
    frame->replaceOpener(ids::kCmdFramSave, [&](CMainFrame& f) {
        f.SetIdle(0);
        ASSERT_TRUE(progress.Create());
        progress.SetTotal(4096);
        progress.ResetCount();
        progress.SetCancel([] {});
        sendMessage(progress.handle(), protocol::WM_TRANSFER_PROGRESS, 0, 1536);
    });
    frame->userCommand(ids::kCmdFramSave);
    QWidget* dialog = widgetOf<QDialog>(progress);
    QWidget* main = widgetOf<QWidget>(*frame);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
    const QImage shown = dialog->grab().toImage();
    const QImage frameShown = main->grab().toImage();
    ASSERT_TRUE(shown.save(QStringLiteral(SCREENSHOT_DIR "/function-transfer-progress.png")));
    ASSERT_TRUE(frameShown.save(QStringLiteral(SCREENSHOT_DIR "/function-transfer-frame.png")));
    auto* bar = dialog->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 37);
    EXPECT_EQ(frame->statusBar().paneText(0), "Running: Save FRAM to file");
    EXPECT_EQ(main->findChild<QStatusBar*>()->findChild<QLabel*>()->text(), "Running: Save FRAM to file");
    progress.destroyWindow();
    frame->SetIdle(1);
    serviceApp.exitInstance();
}

}  // namespace
}  // namespace platform::qt::testing

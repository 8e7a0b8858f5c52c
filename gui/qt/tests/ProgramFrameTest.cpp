// The program's own start on the desktop backend: the service application creates its
// main frame from the module, and the frame is rendered to PNG as the technician sees it.
#include <QDir>
#include <QMainWindow>
#include <QToolBar>
#include <cstdlib>

#include "QtAppTest.h"
#include "app/CMainFrame.h"
#include "app/CServiceApp.h"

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

}  // namespace
}  // namespace platform::qt::testing

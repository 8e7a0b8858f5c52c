// The frame on screen: toolbar and menu follow the frame's update handler, commands come
// from buttons, menu items and accelerators, fly-by texts and tips come from the strings,
// and closing the frame takes its modeless dialogs along.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <atomic>
#include <optional>

#include "QtAppTest.h"
#include "TestFrame.h"
#include "TestWindows.h"
#include "platform/Dialog.h"

namespace platform::qt::testing {
namespace {

class FrameTest : public QtAppTest {
protected:
    void SetUp() override {
        loadResources(TOSQUEL_MODULE);
        ASSERT_TRUE(frame.create("MainMenu", kMainToolBar));
        main = widgetOf<QMainWindow>(frame);
        ASSERT_NE(main, nullptr);
        bar = main->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { frame.destroyWindow(); }

    QAction* button(std::size_t index) const { return bar->actions().at(static_cast<qsizetype>(index)); }
    QAction* menuItem(const QString& startingWith) const {
        for (QAction* top : main->menuBar()->actions()) {
            if (top->menu() == nullptr) continue;
            for (QAction* item : top->menu()->actions()) {
                if (item->text().startsWith(startingWith)) return item;
            }
        }
        return nullptr;
    }

    TestFrame frame;
    QMainWindow* main = nullptr;
    QToolBar* bar = nullptr;
};

TEST_F(FrameTest, FrameIsAFixedSizeWindowWithTitleMenuToolBarAndStatusBar) {
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    EXPECT_EQ(main->size(), QSize(390, 320));
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    EXPECT_EQ(main->windowTitle(), "Tarquil Jukebox Service Application");
    EXPECT_FALSE(main->windowIcon().isNull());
    EXPECT_EQ(main->menuBar()->actions().size(), 6);
    EXPECT_EQ(bar->actions().size(), 12);
    EXPECT_EQ(main->statusBar()->findChild<QLabel*>()->text(), "Ready");
    frame.statusBar.setPaneText(0, "Connected");
    EXPECT_EQ(main->statusBar()->findChild<QLabel*>()->text(), "Connected");
}

TEST_F(FrameTest, ToolBarAndMenuFollowTheUpdateHandlerWhenIdle) {
    frame.idle = false;
    app->wakeUp();
    ASSERT_TRUE(waitUntil([&] { return !button(0)->isEnabled(); }));
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(button(i)->isEnabled()) << i;
    EXPECT_TRUE(button(11)->isEnabled());  // about
    EXPECT_FALSE(menuItem("&Controller firmware")->isEnabled());
    EXPECT_TRUE(menuItem("&Parameters")->isEnabled());

    button(0)->trigger();
    EXPECT_TRUE(frame.commands.empty());  // a grey button runs nothing

    frame.idle = true;
    app->wakeUp();
    ASSERT_TRUE(waitUntil([&] { return button(0)->isEnabled(); }));
    EXPECT_TRUE(menuItem("&Controller firmware")->isEnabled());
}

TEST_F(FrameTest, ButtonsMenuItemsAndAcceleratorsRunCommands) {
    button(0)->trigger();
    button(11)->trigger();
    menuItem("&Self test")->trigger();
    for (QShortcut* shortcut : main->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_P)) emit shortcut->activated();
    }
    EXPECT_EQ(frame.commands, (std::vector<unsigned>{32795, 57664, 32800, 32792}));
}

TEST_F(FrameTest, TipsAndFlyByTextsComeFromTheCommandStrings) {
    EXPECT_TRUE(button(10)->isSeparator());
    EXPECT_EQ(button(0)->toolTip(), "Controller firmware download");
    EXPECT_EQ(button(0)->statusTip(), "Download new firmware into the jukebox controller");
    EXPECT_EQ(menuItem("&Self test")->statusTip(), "Read the result of the controller's self test");

    button(1)->showStatusText(bar);
    EXPECT_EQ(main->statusBar()->currentMessage(), "Download new firmware into the PV module");
}

// A modeless function window on the heap that deletes itself after its window is gone.
class HeapDialog : public Dialog {
public:
    HeapDialog(unsigned id, std::atomic<int>& alive) : Dialog(id), alive_(alive) { ++alive_; }
    ~HeapDialog() override { --alive_; }

protected:
    void postNcDestroy() override { delete this; }

private:
    std::atomic<int>& alive_;
};

TEST_F(FrameTest, ClosingTheFrameDestroysARunningModelessDialog) {
    std::atomic<int> alive{0};
    auto* dialog = new HeapDialog(137, alive);
    ASSERT_TRUE(dialog->create(frame.handle(), true));
    QDialog* shown = widgetOf<QDialog>(*dialog);
    ASSERT_TRUE(waitUntil([&] { return shown->isVisible() && main->isVisible(); }));

    main->close();  // the close box
    EXPECT_FALSE(frame.exists());
    EXPECT_EQ(alive.load(), 0);
    settle();
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

TEST_F(FrameTest, CloseBoxesBehindAModalDialogAreDead) {
    // As the parameter dialog runs the auto-detection: a modal dialog owned by the frame
    // opens a second one of its own; while that runs, the close boxes of the frame and of
    // the first dialog are clicked. Both are disabled then, and nothing closes.
    Dialog outer(140, frame.handle());
    std::optional<Dialog> inner;
    ProbeWindow probe;
    ASSERT_TRUE(probe.create());
    constexpr std::uint32_t kOpenInner = kWmUser;
    constexpr std::uint32_t kClickCloseBoxes = kWmUser + 1;
    bool frameLived = false;
    bool outerEnded = true;
    probe.onUser = [&](std::uint32_t message, WParam, LParam) -> LResult {
        if (message == kOpenInner) {
            inner.emplace(101, outer.handle());
            postMessage(probe.handle(), kClickCloseBoxes);
            inner->doModal();
            outerEnded = outer.isEnded();
            outer.endDialog(IDOK);
        } else if (message == kClickCloseBoxes) {
            main->close();
            widgetOf<QDialog>(outer)->close();
            frameLived = frame.exists();
            inner->endDialog(IDOK);
        }
        return 0;
    };
    postMessage(probe.handle(), kOpenInner);
    EXPECT_EQ(outer.doModal(), IDOK);
    EXPECT_TRUE(frameLived);
    EXPECT_FALSE(outerEnded);
    EXPECT_TRUE(frame.exists());

    main->close();  // enabled again, the frame's close box works
    EXPECT_FALSE(frame.exists());
    probe.destroyWindow();
}

TEST_F(FrameTest, ADialogCentredOnASmallFrameOpensOnTheScreen) {
    Dialog dialog(101);  // the interface dialog is wider than the frame at the screen's left edge
    ASSERT_TRUE(dialog.create(frame.handle(), true));
    QDialog* shown = widgetOf<QDialog>(dialog);
    ASSERT_TRUE(waitUntil([&] { return shown->isVisible(); }));
    ASSERT_LT(main->geometry().center().x() - shown->width() / 2, 0);  // centred, it would stick out
    const QRect screen = shown->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(shown->frameGeometry())) << shown->x() << "," << shown->y();
    dialog.destroyWindow();
}

}  // namespace
}  // namespace platform::qt::testing

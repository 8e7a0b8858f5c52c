// The frame: menu and accelerators from the module, command states that follow the
// update handler at idle time, and commands that run only when enabled.
#include "platform/FrameWindow.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"
#include "platform/WinApp.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

// Frame under test; the tool bar, status bar, menu and accelerators are all set up in onCreate,
// and busy decides whether command 701 is enabled.
class TestFrame : public FrameWindow {
public:
    bool busy = false;
    // Ids of the commands that reached onCommand, in the order they ran, so tests can check that a
    // disabled command never arrived.
    std::vector<unsigned> ran;
    ToolBar toolBar;
    StatusBar statusBar;

protected:
    bool onCreate() override {
        if (!FrameWindow::onCreate()) return false;
        // The && chain stops at the first step that fails, so creation fails unless every resource
        // loads; in the button list the 0 is the separator at index 1.
        return toolBar.create(*this) && toolBar.loadBitmap(113) && toolBar.setButtons({700, 0, 701}) &&
               statusBar.create(*this) && loadMenu("TestMenu") && loadAccelerators(144);
    }
    void onUpdateCommand(CommandState& state) override {
        // Only 701 is touched here; 700 keeps the enabled state it already has, which lets the
        // tests check one command that follows busy and one that does not.
        if (state.id == 701) state.enabled = !busy;
    }
    bool onCommand(unsigned id, std::uint16_t, Handle) override {
        // Any other id returns false, so it is left unhandled here.
        if (id != 700 && id != 701) return false;
        ran.push_back(id);
        return true;
    }
};

class FrameWindowTest : public HeadlessAppTest {
protected:
    void SetUp() override {
        loadResources(TEST_RESOURCES);
        ASSERT_TRUE(frame.createWindow({"Frame", 0, 0, {0, 0, 390, 320}, true, 0}));
    }
    TestFrame frame;
};

TEST_F(FrameWindowTest, CommandStatesFollowTheUpdateHandlerAtIdle) {
    pump();
    // Index 2 is command 701, because index 1 is the separator.
    EXPECT_TRUE(frame.toolBar.buttons()[2].enabled);
    frame.busy = true;
    pump();
    EXPECT_FALSE(frame.toolBar.buttons()[2].enabled);
    EXPECT_EQ(frame.toolBar.buttons()[1].command, 0u);  // separator
    const auto& menu = frame.menu();
    const auto run = std::find_if(menu.begin(), menu.end(), [](const auto& e) { return e.command == 701; });
    ASSERT_NE(run, menu.end());
    EXPECT_FALSE(run->enabled);
}

TEST_F(FrameWindowTest, DisabledCommandsDoNotRunFromMenuToolbarOrKeys) {
    frame.busy = true;
    pump();
    // With 701 disabled, the menu command, the tool bar click and Ctrl+R all have to be refused,
    // and ran stays empty.
    EXPECT_FALSE(frame.userCommand(701));
    frame.toolBar.userClick(2);
    EXPECT_FALSE(frame.userKey('R', kResAccelCtrl));
    EXPECT_TRUE(frame.ran.empty());

    frame.busy = false;
    pump();
    EXPECT_TRUE(frame.userKey('R', kResAccelCtrl));
    frame.toolBar.userClick(0);
    // The key ran 701 first, and then the click on index 0 ran 700.
    EXPECT_EQ(frame.ran, (std::vector<unsigned>{701, 700}));
}

TEST_F(FrameWindowTest, ToolbarImagesAreCutFromTheStrip) {
    EXPECT_EQ(frame.toolBar.buttonImage(0).at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(frame.toolBar.buttonImage(1).at(15, 14), 0xFF0000FFu);
    EXPECT_TRUE(frame.toolBar.buttonImage(2).empty());
}

TEST_F(FrameWindowTest, ExitCommandClosesTheMainWindowAndEndsTheLoop) {
    WinApp winApp("Test");
    winApp.setMainWindow(&frame);
    EXPECT_TRUE(frame.userCommand(WinApp::kCommandExit));
    EXPECT_FALSE(frame.exists());
    EXPECT_EQ(app->run(), 0);  // the quit posted by the main window's end
}

}  // namespace
}  // namespace platform::testing

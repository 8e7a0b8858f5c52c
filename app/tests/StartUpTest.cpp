// Start-up and shut-down: the module, the frame and its bars, the PV defaults of the
// first start, and the fatal message when the module is missing.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "ServiceAppTest.h"

#include "platform/Debug.h"
#include "platform/Dialog.h"
#include "platform/ResourceModule.h"

namespace app::testing {
namespace {

using platform::loadString;

class StartUpTest : public ServiceAppTest {};

TEST_F(StartUpTest, FirstStartBuildsTheFrameFromTheModuleAndWritesThePvDefaults) {
    start();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->text(), "Tarquil Jukebox Service Application");
    EXPECT_EQ(frame->rect(), (platform::Rect{30, 30, 420, 350}));
    EXPECT_FALSE(frame->isResizable());
    EXPECT_FALSE(frame->icon().empty());
    EXPECT_FALSE(frame->backgroundPattern().empty());
    EXPECT_FALSE(frame->menu().empty());
    EXPECT_FALSE(frame->accelerators().empty());
    ASSERT_EQ(frame->toolBar().buttons().size(), 12u);
    EXPECT_EQ(frame->toolBar().buttons()[10].command, 0u);
    EXPECT_EQ(frame->toolBar().id(), 0xE800u);
    EXPECT_EQ(frame->statusBar().id(), 0xE801u);
    EXPECT_EQ(frame->statusBar().paneCount(), 1u);
    EXPECT_EQ(frame->deviceAddress(), 0xBF);
    EXPECT_EQ(frame->modelFamily(), 0);
    for (const auto& button : frame->toolBar().buttons()) EXPECT_TRUE(button.enabled);

    auto& p = profile();
    const std::string section = loadString(ids::kIdsSectionPv);
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvTrigger), ""), std::string(1, '\x80'));
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvMode), ""), "Mode! ***");
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvPrompt), ""), "PV>");
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvHexAddress), ""), "HEX ADDR=0000");
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvChecksum), ""), "Checksum test PASSED.");
}

TEST_F(StartUpTest, LaterStartsLeaveThePvEntriesAsTheyAre) {
    start();
    const std::string section = loadString(ids::kIdsSectionPv);
    serviceApp->writeProfileString(section, loadString(ids::kIdsValuePvPrompt), "custom>");
    ASSERT_TRUE(serviceApp->profile().remove(section, loadString(ids::kIdsValuePvChecksum)));
    serviceApp->exitInstance();
    serviceApp.reset();

    start();
    auto& p = profile();
    EXPECT_EQ(p.getString(section, loadString(ids::kIdsValuePvPrompt), ""), "custom>");
    EXPECT_FALSE(p.has(section, loadString(ids::kIdsValuePvChecksum)));
}

TEST_F(StartUpTest, MissingModuleShowsTheFatalMessageAndCreatesNoWindow) {
    serviceApp = std::make_unique<CServiceApp>("NoSuchModule.dll");
    EXPECT_FALSE(serviceApp->initInstance());
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to load resources from Tosquel.dll");
    EXPECT_EQ(boxes[0].caption, "Fatal Error");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes[0].owner, 0u);
    EXPECT_TRUE(app->topLevelWindows().empty());
    EXPECT_EQ(serviceApp->run(), 1);
}

// The window system ends the program by exit() when the display connection breaks: the
// application object, a global like the program's, is destroyed after the function-local
// statics, and its release of the shared drawing objects must not free them twice.
TEST_F(StartUpTest, LeavingByExitWhileRunningEndsCleanly) {
    const pid_t child = ::fork();
    if (child == 0) {
        static CServiceApp leaving;  // constructed before the drawing objects, so destroyed after them
        if (!leaving.initInstance()) ::_exit(2);
        std::exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
}

TEST_F(StartUpTest, DamagedProfileDoesNotStopStartUp) {
    {
        std::ofstream out(tempDir() / "profile.ini", std::ios::binary);
        out << "\xff\xfe[Device\nAddress=\x01\x02\n[[[\n=\n";
    }
    start();
    EXPECT_EQ(frame->deviceAddress(), 0xBF);
}

TEST_F(StartUpTest, ExitCommandEndsTheProgramCleanly) {
    serviceApp = std::make_unique<CServiceApp>();
    step([&] { serviceApp->mainFrame()->userCommand(ids::kCmdExit); });
    const int code = serviceApp->run();  // start-up, the loop, shut-down
    EXPECT_EQ(code, 0);
    EXPECT_EQ(platform::resources(), nullptr);  // the module is freed
    EXPECT_TRUE(app->topLevelWindows().empty());
    serviceApp.reset();
}

}  // namespace
}  // namespace app::testing

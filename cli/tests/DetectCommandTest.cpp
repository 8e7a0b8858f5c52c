// The detect command against simulated controllers on the manual clock: what it prints,
// what --save stores, which settings of a run stay out of the profile file, and how an
// error box ends the run.
#include <sstream>

#include "app/CMainFrame.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"

#include "cli/BoxPolicy.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/Invocation.h"
#include "cli/tests/CommandTest.h"
#include "platform/Dialog.h"
#include "platform/ProgressBar.h"
#include "platform/comm/PortOpener.h"
#include "serial/PortTableProfile.h"
#include "sim/ControllerDescription.h"

namespace cli {
namespace {

class DetectCommandTest : public testing::CommandTest {
protected:
    void addDevices(std::initializer_list<const char*> descriptions) {
        for (const char* description : descriptions) addDevice(description);
    }

    // Runs "detect" with `args` in the started program, as zolvane-cli does after start-up.
    int detect(std::vector<std::string> args) {
        args.insert(args.begin(), "detect");
        return runCommand(args);
    }

    std::string stored(const std::string& section, const std::string& key) {
        return profile().getString(section, key, "(absent)");
    }
    std::string storedDevice() { return stored(text(ids::kIdsSectionDevice), text(ids::kIdsValueDeviceText)); }
    std::string storedModel() { return stored(text(ids::kIdsSectionDevice), text(ids::kIdsValueModelName)); }
};

const std::vector<std::string> kThreeEntries = {
    "ID 03: Halvex: HALVEX V2.07 #03",
    "ID 07: Jostra: JOSTRA V1.02 #07",
    "ID 12: Irlend: IRLEND V3.14 #12",
};

TEST_F(DetectCommandTest, PrintsEveryEntryInIdOrderAndStoresNothing) {
    addDevices({"controller:12:irlend", "controller:3:halvex", "controller:7:jostra"});
    EXPECT_EQ(detect({}), kExitOk);
    EXPECT_EQ(printedLines(), kThreeEntries);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(requestsTo(0x8F), (std::vector<std::string>{"1011", "!"}));  // the scan went to the last id
    EXPECT_EQ(storedDevice(), "(absent)");
    EXPECT_EQ(storedModel(), "(absent)");
}

TEST_F(DetectCommandTest, EmptyLineCompletesWithNothingPrinted) {
    EXPECT_EQ(detect({}), kExitOk);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(requests().size(), 32u);
}

TEST_F(DetectCommandTest, SaveStoresTheChosenEntryAsTheParameterDialogDoes) {
    addDevices({"controller:3:halvex", "controller:7:jostra", "controller:12:irlend"});
    EXPECT_EQ(detect({"--save", "2"}), kExitOk);
    EXPECT_EQ(printedLines(), kThreeEntries);
    EXPECT_EQ(storedDevice(), "ID 7");
    EXPECT_EQ(storedModel(), "Pellora");
    EXPECT_EQ(frame.deviceAddress(), 0x87);
    EXPECT_EQ(frame.modelFamily(), 1);
    EXPECT_EQ(err.str(), "zolvane-cli: saved device ID 7, model Pellora\n");
}

TEST_F(DetectCommandTest, SaveBeyondTheListIsRefusedAndStoresNothing) {
    addDevices({"controller:3:halvex"});
    EXPECT_EQ(detect({"--save", "2"}), kExitUsage);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    EXPECT_EQ(err.str(), "zolvane-cli: --save 2: the scan listed 1 entry; nothing was saved\n");
    EXPECT_EQ(storedDevice(), "(absent)");
}

TEST_F(DetectCommandTest, SettingsOfTheRunAreReadButNeverWritten) {
    addDevices({"controller:7:jostra"});
    const std::string portSection = text(ids::kIdsSectionInterface);
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1),
                                "/dev/zolvane-nowhere");
    winApp().writeProfileString(text(ids::kIdsSectionDevice), text(ids::kIdsValueDeviceText), "ID 5");

    EXPECT_EQ(detect({"--port", "test:wire", "--device", "ID 9", "--model", "Varnis"}), kExitOk);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[1]});
    // The frame reads the run's device and model...
    EXPECT_EQ(frame.deviceAddress(), 0x89);
    EXPECT_EQ(frame.modelFamily(), 2);
    // ...and the file keeps the technician's values.
    EXPECT_EQ(stored(std::string(serial::kPortTableSection), serial::portTableKey(1)), "/dev/zolvane-nowhere");
    EXPECT_EQ(stored(portSection, text(ids::kIdsValuePort)), "(absent)");
    EXPECT_EQ(storedDevice(), "ID 5");
    EXPECT_EQ(storedModel(), "(absent)");
}

TEST_F(DetectCommandTest, PortNumberOfTheRunChoosesThatTableEntry) {
    addDevices({"controller:3:halvex"});
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1),
                                "/dev/zolvane-nowhere");
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(3),
                                serial::testing::TestWire::kPortName);
    EXPECT_EQ(detect({"--port", "com3"}), kExitOk);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    EXPECT_EQ(stored(text(ids::kIdsSectionInterface), text(ids::kIdsValuePort)), "(absent)");
}

TEST_F(DetectCommandTest, PortThatCannotBeOpenedPrintsTheBoxAndFails) {
    platform::comm::OpenResult held = platform::comm::openPort(serial::testing::TestWire::kPortName);
    ASSERT_TRUE(held);
    EXPECT_EQ(detect({}), kExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind(text(ids::kIdsAppCaption) + ": " + text(ids::kIdsPortOpenFailed), 0), 0u) << err.str();
    EXPECT_TRUE(requests().empty());
}

TEST_F(DetectCommandTest, ErrorBoxDuringTheScanEndsItAtOnce) {
    addDevices({"controller:3:halvex", "controller:12:irlend"});
    std::function<void()> errorAtId5 = [&] {
        const platform::Window* bar = nullptr;
        for (platform::Window* w : app->topLevelWindows()) {
            if (auto* dialog = dynamic_cast<platform::Dialog*>(w);
                dialog != nullptr && dialog->templateId() == ids::kIddAutodetect) {
                bar = dialog->control(235);
            }
        }
        if (bar != nullptr && dynamic_cast<const platform::ProgressBar*>(bar)->position() >= 5) {
            platform::messageBox("The line is broken", "Serial Line Error", platform::MessageIcon::Error);
        } else {
            step(errorAtId5);
        }
    };
    step(errorAtId5);
    EXPECT_EQ(detect({"--save", "1"}), kExitFailure);
    EXPECT_EQ(out.str(), "");  // the scan did not get to its end: no list
    EXPECT_EQ(err.str(), "Serial Line Error: The line is broken\n");
    EXPECT_TRUE(requestsTo(0x8C).empty());
    EXPECT_EQ(storedDevice(), "(absent)");
}

}  // namespace
}  // namespace cli

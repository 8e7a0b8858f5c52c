// The detect command against simulated controllers on the manual clock: what it prints,
// what --save stores, which settings of a run stay out of the profile file, and how an
// error box ends the run.
#include <fstream>
#include <sstream>

#include "app/CMainFrame.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"

#include "cli/BoxPolicy.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/Interrupt.h"
#include "protocol/JB_V24.h"
#include "cli/Invocation.h"
#include "cli/tests/CommandTest.h"
#include "platform/Dialog.h"
#include "platform/ProgressBar.h"
#include "platform/comm/PortOpener.h"
#include "serial/PortTableProfile.h"
#include "sim/ControllerDescription.h"

namespace cli {
namespace {

// Fixture over CommandTest: it runs detect as a command, watches the scan's progress bar from
// callbacks registered with step, and reads values back from the profile so a test can tell a key
// that was never written from one that was.
class DetectCommandTest : public testing::CommandTest {
protected:
    // Devices are added in the order given, but the scan still lists them by id: the first test
    // adds 12, 3, 7 and expects 3, 7, 12.
    void addDevices(std::initializer_list<const char*> descriptions) {
        for (const char* description : descriptions) addDevice(description);
    }

    // Runs "detect" with `args` in the started program, as zolvane-cli does after start-up.
    int detect(std::vector<std::string> args) {
        // The command name goes first, as on a real command line, so a test passes only the
        // options.
        args.insert(args.begin(), "detect");
        return runCommand(args);
    }

    // The position of the running scan's progress bar; -1 when no scan runs.
    int scanPosition() {
        // Only the autodetect dialog carries the scan's bar. Callbacks compare its position with
        // an id to act part-way through a scan, because the bar's position is the id being asked.
        for (platform::Window* w : app->topLevelWindows()) {
            if (auto* dialog = dynamic_cast<platform::Dialog*>(w);
                dialog != nullptr && dialog->templateId() == ids::kIddAutodetect) {
                return dialog->item<platform::ProgressBar>(ids::kIdcScanProgress)->position();
            }
        }
        return -1;
    }

    // Reads the whole file as bytes, with no newline translation, so a test can check that a
    // refused save left the file exactly as it was. A file that cannot be opened reads as an empty
    // string.
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The "(absent)" default keeps a missing key apart from a stored empty value.
    std::string stored(const std::string& section, const std::string& key) {
        return profile().getString(section, key, "(absent)");
    }
    // These are the section and keys that --save writes, so reading "(absent)" here means the run
    // stored no device.
    std::string storedDevice() { return stored(text(ids::kIdsSectionDevice), text(ids::kIdsValueDeviceText)); }
    std::string storedModel() { return stored(text(ids::kIdsSectionDevice), text(ids::kIdsValueModelName)); }
};

// The lines for ids 3, 7 and 12 as the scan prints them, in rising id order. The tests pick from
// them by index.
const std::vector<std::string> kThreeEntries = {
    "ID 03: Halvex: HALVEX V2.07 #03",
    "ID 07: Jostra: JOSTRA V1.02 #07",
    "ID 12: Irlend: IRLEND V3.14 #12",
};

// No --save is given, so nothing may reach the profile even though three controllers answer.
TEST_F(DetectCommandTest, PrintsEveryEntryInIdOrderAndStoresNothing) {
    addDevices({"controller:12:irlend", "controller:3:halvex", "controller:7:jostra"});
    EXPECT_EQ(detect({}), kExitOk);
    EXPECT_EQ(printedLines(), kThreeEntries);
    EXPECT_EQ(err.str(), "");
    // A device address is 0x80 plus the id (ID 7 gives 0x87 in the save test), so 0x8F is ID 15,
    // the top of the 0 to 15 range. It was asked twice because nothing answers there.
    EXPECT_EQ(requestsTo(0x8F), (std::vector<std::string>{"1011", "!"}));  // the scan went to the last id
    EXPECT_EQ(storedDevice(), "(absent)");
    EXPECT_EQ(storedModel(), "(absent)");
}

TEST_F(DetectCommandTest, QuickScanFindsTheSameControllersInAFractionOfTheTime) {
    addDevices({"controller:12:irlend", "controller:3:halvex", "controller:7:jostra"});
    // The time is read from the manual clock, so the bound measures the waits the scan simulates,
    // not wall time. 29 * 1000 / 3 comes to 9666 ms.
    const auto before = clock.now();
    EXPECT_EQ(detect({"--quick"}), kExitOk);
    EXPECT_EQ(printedLines(), kThreeEntries);
    // A full scan waits 29 seconds for the requests nobody answers (13 silent ids asked
    // twice, and one request each of the three controllers); the quick one a third of it.
    EXPECT_LT(clock.now() - before, std::chrono::milliseconds(29 * 1000 / 3));
}

// With no devices, --save 1 has no entry to choose. The run exits as nothing found, not as a usage
// error, and prints nothing to standard output.
TEST_F(DetectCommandTest, EmptyLineSaysThatNoControllerAnsweredAndExitsWith3) {
    EXPECT_EQ(detect({"--save", "1"}), kExitNothingFound);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "zolvane-cli: no controller answered on device IDs 0 to 15; check the cable, the port (--port) and "
              "that the jukebox is switched on\n");
    // 16 ids, each asked twice with no answer, make 32 requests.
    EXPECT_EQ(requests().size(), 32u);
    EXPECT_EQ(storedDevice(), "(absent)");
}

// Each entry is printed when the scan lists it, not at the end.
TEST_F(DetectCommandTest, EntriesArePrintedAsTheyAreFound) {
    addDevices({"controller:3:halvex", "controller:12:irlend"});
    std::string printedAtId8;
    // The callback registers itself again with step until the bar reaches 8. It then copies
    // standard output once, part-way through the scan.
    std::function<void()> lookAtId8 = [&] {
        if (scanPosition() >= 8) {
            printedAtId8 = out.str();
        } else {
            step(lookAtId8);
        }
    };
    // It is registered before the run so that it fires while the scan is going on.
    step(lookAtId8);
    EXPECT_EQ(detect({}), kExitOk);
    // By id 8 only ID 3 has answered. ID 12 comes later, so this line proves the entry was printed
    // before the scan ended.
    EXPECT_EQ(printedAtId8, "ID 03: Halvex: HALVEX V2.07 #03\n");
    EXPECT_EQ(printedLines(), (std::vector<std::string>{kThreeEntries[0], kThreeEntries[2]}));
}

// Ctrl+C in the middle of a scan: the entries found are there, the scan goes no further,
// nothing is stored, and the exit status says it was interrupted.
TEST_F(DetectCommandTest, InterruptEndsTheScanCleanlyWithWhatWasFound) {
    addDevices({"controller:3:halvex", "controller:12:irlend"});
    std::function<void()> interruptAtId5 = [&] {
        if (scanPosition() >= 5) {
            // The flag is set at id 5, between the two controllers, so exactly one entry has been
            // found when the scan sees it.
            markInterrupted(true);
        } else {
            step(interruptAtId5);
        }
    };
    step(interruptAtId5);
    const int status = detect({"--save", "1"});
    // The flag is cleared right after the run, before any check, so it does not stay set past this
    // test.
    markInterrupted(false);
    EXPECT_EQ(status, kExitInterrupted);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    EXPECT_EQ(err.str(), "zolvane-cli: interrupted; the function was cancelled\n");
    // 0x8C is ID 12. No request reached it, so the scan stopped at the interrupt instead of
    // finishing the ids.
    EXPECT_TRUE(requestsTo(0x8C).empty());
    EXPECT_EQ(storedDevice(), "(absent)");
}

// The adapter pulled out with line errors switched off: no box, but the scan's own words
// and a failed run, after the entries found before.
TEST_F(DetectCommandTest, LostLineWithoutErrorBoxesFailsWithTheScansStatus) {
    addDevices({"controller:3:halvex", "controller:12:irlend"});
    // Line errors are switched off, so the lost line does not produce a box. The scan reports it
    // in its own words.
    winApp().writeProfileInt(text(ids::kIdsSectionInterface), text(ids::kIdsValueShowErrors), 0);
    bool unplugged = false;
    std::function<void()> unplugAtId5 = [&] {
        // The adapter is unplugged once, at id 5, and the simulated controllers are stopped so
        // they send nothing on the dead wire.
        if (!unplugged && scanPosition() >= 5) {
            unplugged = true;
            wire.farEnd().unplug();
            stopDevices();
        }
        // The controllers stay stopped until the newest open line reports itself gone. Then they
        // are restarted and the callback stops registering itself.
        if (unplugged && protocol::Line::newestOpen() != nullptr && protocol::Line::newestOpen()->IsGone()) {
            runDevices();
            return;
        }
        step(unplugAtId5);
    };
    step(unplugAtId5);
    EXPECT_EQ(detect({"--save", "1"}), kExitFailure);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    // rfind with position 0 returning 0 means err starts with this text. Any detail after it may
    // vary.
    EXPECT_EQ(err.str().rfind("zolvane-cli: Scan stopped at device ID 5: the serial port has gone.", 0), 0u)
        << err.str();
    EXPECT_EQ(storedDevice(), "(absent)");
}

// A profile that cannot be written: the reason, and a failed run.
TEST_F(DetectCommandTest, SaveThatCannotBeWrittenSaysWhyAndFails) {
    addDevices({"controller:3:halvex"});
    // The profile already holds a device. After the failed save it must still read the same, byte
    // for byte.
    std::ofstream(profile().file()) << "[Device]\nDevice=ID 1\n";
    // The file is made read-only for the owner, so the save cannot write it.
    std::filesystem::permissions(profile().file(), std::filesystem::perms::owner_read);
    const int status = detect({"--save", "1"});
    // Full permissions come back right after the run, before any check, so a failed check cannot
    // leave the file read-only.
    std::filesystem::permissions(profile().file(), std::filesystem::perms::owner_all);
    EXPECT_EQ(status, kExitFailure);
    EXPECT_NE(err.str().find(text(ids::kIdsSettingsNotSaved) + "\n\ncannot write " + profile().file().string() +
                             ": the file is read-only"),
              std::string::npos)
        << err.str();
    // The success message must not appear alongside the failure.
    EXPECT_EQ(err.str().find("saved device"), std::string::npos) << err.str();
    EXPECT_EQ(readFile(profile().file()), "[Device]\nDevice=ID 1\n");
}

// --save 2 takes the second entry listed, which is ID 7. It is stored as the device text "ID 7"
// with model Pellora, and the frame then addresses 0x87 (0x80 + 7) with model family 1.
TEST_F(DetectCommandTest, SaveStoresTheChosenEntryAsTheParameterDialogDoes) {
    addDevices({"controller:3:halvex", "controller:7:jostra", "controller:12:irlend"});
    EXPECT_EQ(detect({"--save", "2"}), kExitOk);
    EXPECT_EQ(printedLines(), kThreeEntries);
    EXPECT_EQ(storedDevice(), "ID 7");
    EXPECT_EQ(storedModel(), "Pellora");
    EXPECT_EQ(frame.deviceAddress(), 0x87);
    EXPECT_EQ(frame.modelFamily(), 1);
    EXPECT_EQ(err.str(), "zolvane-cli: saved device ID 7, model Pellora in " + profile().file().string() + "\n");
}

// Only one entry was listed, so index 2 is out of range. The run exits as a usage error after
// printing the entry.
TEST_F(DetectCommandTest, SaveBeyondTheListIsRefusedAndStoresNothing) {
    addDevices({"controller:3:halvex"});
    EXPECT_EQ(detect({"--save", "2"}), kExitUsage);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    EXPECT_EQ(err.str(), "zolvane-cli: --save 2: the scan listed 1 entry; nothing was saved\n");
    EXPECT_EQ(storedDevice(), "(absent)");
}

// The run's --port, --device and --model are used by the frame. The profile keeps the values a
// technician stored, and no Port key is created.
TEST_F(DetectCommandTest, SettingsOfTheRunAreReadButNeverWritten) {
    addDevices({"controller:7:jostra"});
    const std::string portSection = text(ids::kIdsSectionInterface);
    // Table entry 1 points at a path where no controller answers. The run finds ID 7 only because
    // its --port overrides the table.
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1),
                                "/dev/zolvane-nowhere");
    winApp().writeProfileString(text(ids::kIdsSectionDevice), text(ids::kIdsValueDeviceText), "ID 5");

    // Only Jostra at ID 7 is on the wire, so that single entry is printed whatever device the run
    // names.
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

// com3 selects table key 3, the test wire, while key 1 points nowhere. Finding the controller
// shows that the port number picked the entry.
TEST_F(DetectCommandTest, PortNumberOfTheRunChoosesThatTableEntry) {
    addDevices({"controller:3:halvex"});
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1),
                                "/dev/zolvane-nowhere");
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(3),
                                serial::testing::TestWire::kPortName);
    EXPECT_EQ(detect({"--port", "com3"}), kExitOk);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});
    // Picking a table entry does not write the port into the profile.
    EXPECT_EQ(stored(text(ids::kIdsSectionInterface), text(ids::kIdsValuePort)), "(absent)");
}

TEST_F(DetectCommandTest, PortThatCannotBeOpenedPrintsTheBoxAndFails) {
    // The test holds the test wire open for the whole test, so detect's own open of the same port
    // fails.
    platform::comm::OpenResult held = platform::comm::openPort(serial::testing::TestWire::kPortName);
    ASSERT_TRUE(held);
    EXPECT_EQ(detect({}), kExitFailure);
    EXPECT_EQ(out.str(), "");
    // The open failure arrives as a box and is printed as caption, colon, then text, before any
    // request is sent.
    EXPECT_EQ(err.str().rfind(text(ids::kIdsAppCaption) + ": " + text(ids::kIdsPortOpenFailed), 0), 0u) << err.str();
    EXPECT_TRUE(requests().empty());
}

// An error box that pops up in the middle of a scan ends the run at once. Entries found earlier
// stay printed, and --save stores nothing.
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
            // The box is raised from inside the scan. Its caption and text become the whole of
            // err, and the run fails.
            platform::messageBox("The line is broken", "Serial Line Error", platform::MessageIcon::Error);
        } else {
            step(errorAtId5);
        }
    };
    step(errorAtId5);
    EXPECT_EQ(detect({"--save", "1"}), kExitFailure);
    EXPECT_EQ(printedLines(), std::vector<std::string>{kThreeEntries[0]});  // found before the box
    EXPECT_EQ(err.str(), "Serial Line Error: The line is broken\n");
    // ID 12 (0x8C) is never asked, so the scan did not go on after the box.
    EXPECT_TRUE(requestsTo(0x8C).empty());
    EXPECT_EQ(storedDevice(), "(absent)");
}

}  // namespace
}  // namespace cli

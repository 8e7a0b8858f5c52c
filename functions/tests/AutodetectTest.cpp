// The auto-detection against simulated controllers: the requests each id gets, the scan
// list, what OK hands back, and the ways a scan ends.
#include "functions/CAutodetect.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/SerialIds.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/Button.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/comm/PortOpener.h"
#include "protocol/JB_V24.h"
#include "platform/TextFormat.h"
#include "resources/ids/ProfileIds.h"
#include "sim/ControllerDescription.h"

namespace functions::testing {
namespace {

// Runs the real CAutodetect dialog against the fixture's simulated line. device and model start as
// Pavona and Tessiva, so a test can see whether OK overwrote them.
class AutodetectTest : public FunctionWindowTest {
protected:
    void addDevice(const std::string& description) {
        const auto parsed = sim::parseControllerDescription(description);
        // The ASSERT returns only from this helper, so after a recorded parse failure the test
        // goes on without that device.
        ASSERT_TRUE(parsed) << parsed.error();
        addController(*parsed);
    }

    // Runs the dialog until the scan is over, then lets `finish` choose how it ends.
    int runScan(const std::function<void(CAutodetect&)>& finish) {
        // The dialog writes the chosen device and model into the fixture's members, which the
        // tests read after doModal returns.
        CAutodetect dialog(0, device, model);
        runDevices();
        // Checks once per idle step for the finished status text and otherwise reschedules itself,
        // so the scan runs inside doModal's loop.
        std::function<void()> waitForEnd = [&] {
            if (dialog.itemText(ids::kIdcScanStatus) == text(ids::kIdsScanFinished)) {
                stopDevices();
                // The list and the state of OK are captured before finish acts, because choosing
                // or cancelling ends the dialog.
                entries = dialog.item<platform::ListBox>(ids::kIdcScanList)->items();
                okEnabledAtEnd = dialog.item<platform::Button>(platform::IDOK)->isEnabled();
                finish(dialog);
            } else {
                step(waitForEnd);
            }
        };
        step(waitForEnd);
        // doModal starts the loop the scheduled steps run in, and its result is how finish ended
        // the dialog.
        return dialog.doModal();
    }

    std::vector<std::string> entryTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : entries) texts.push_back(e.text);
        return texts;
    }

    // Selects the row, then clicks OK as a user would, so OK's handler sees the selection.
    static void choose(CAutodetect& dialog, int row) {
        dialog.item<platform::ListBox>(ids::kIdcScanList)->userSelect(row);
        dialog.item<platform::Button>(platform::IDOK)->userClick();
    }

    std::string device = "Pavona";
    std::string model = "Tessiva";
    std::vector<platform::ListBox::Item> entries;
    // Starts true, so a false value read afterwards shows that the scan turned OK off.
    bool okEnabledAtEnd = true;
};

// Sixteen ids are scanned, and the address byte is 0x80 plus the id, so id 3 is 0x83.
TEST_F(AutodetectTest, HalvexAtId3GetsIdentityKindAndProbeAndOkWritesVarnis) {
    addDevice("controller:3:halvex:ident=HALVEX V2.07 #03");
    EXPECT_EQ(runScan([](CAutodetect& d) { choose(d, 0); }), platform::IDOK);
    EXPECT_EQ(entryTexts(), std::vector<std::string>{"ID 03: Halvex: HALVEX V2.07 #03"});
    EXPECT_EQ(requestsTo(0x83), (std::vector<std::string>{"1011", "1020", "!"}));
    EXPECT_EQ(requestsTo(0x80), (std::vector<std::string>{"1011", "!"}));  // silent ids
    // Fifteen silent ids at two requests each, plus three for id 3: 30 + 3 = 33 = 16 × 2 + 1.
    EXPECT_EQ(requests().size(), 16u * 2 + 1);
    // The device string carries the id unpadded, while the list entry pads it to two digits.
    EXPECT_EQ(device, "ID 3");
    EXPECT_EQ(model, "Varnis");
}

struct KindCase {
    const char* description;
    const char* entry;
    const char* device;
    const char* model;
};

// Each case gives a description, the list entry with its identification padded to 16 characters,
// the device string and the model name that kind maps to.
class AutodetectKindTest : public AutodetectTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AutodetectKindTest, EachKindGivesItsEntryAndModelName) {
    const KindCase& c = GetParam();
    addDevice(c.description);
    EXPECT_EQ(runScan([](CAutodetect& d) { choose(d, 0); }), platform::IDOK);
    EXPECT_EQ(entryTexts(), std::vector<std::string>{c.entry});
    EXPECT_EQ(device, c.device);
    EXPECT_EQ(model, c.model);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutodetectKindTest,
                         // Identification texts are 16 characters, padded with blanks by the controller.
                         ::testing::Values(KindCase{"controller:5:irlend:ident=IRLEND 1.0 #5",
                                                    "ID 05: Irlend: IRLEND 1.0 #5   ", "ID 5", "Tessiva"},
                                           KindCase{"controller:3:halvex:ident=HALVEX 2",
                                                    "ID 03: Halvex: HALVEX 2        ", "ID 3", "Varnis"},
                                           KindCase{"controller:12:jostra:ident=JOSTRA 12",
                                                    "ID 12: Jostra: JOSTRA 12       ", "ID 12", "Pellora"}));

// A double click on row 0 ends the dialog with IDOK, as OK does, and writes the Jostra's device
// and model.
TEST_F(AutodetectTest, DoubleClickOnAnEntryChoosesIt) {
    addDevice("controller:12:jostra");
    EXPECT_EQ(runScan([](CAutodetect& d) { d.item<platform::ListBox>(ids::kIdcScanList)->userDoubleClick(0); }),
              platform::IDOK);
    EXPECT_EQ(device, "ID 12");
    EXPECT_EQ(model, "Pellora");
}

TEST_F(AutodetectTest, JostraAnswersOnlyTheProbe) {
    addDevice("controller:12:jostra");
    runScan([](CAutodetect& d) { d.userPressEscape(); });
    // With no answer to 1011, only the probe follows, with no 1020, and the Jostra is still
    // listed.
    EXPECT_EQ(requestsTo(0x8C), (std::vector<std::string>{"1011", "!"}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text.rfind("ID 12: Jostra: ", 0), 0u);
}

// The devices are added out of id order, yet the list follows the ids 0, 5, 12.
TEST_F(AutodetectTest, ControllersOfAllThreeKindsAreListedInIdOrder) {
    addDevice("controller:12:irlend");
    addDevice("controller:0:jostra");
    addDevice("controller:5:halvex");
    runScan([](CAutodetect& d) { choose(d, 1); });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text.substr(0, 14), "ID 00: Jostra:");
    EXPECT_EQ(entries[1].text.substr(0, 14), "ID 05: Halvex:");
    EXPECT_EQ(entries[2].text.substr(0, 14), "ID 12: Irlend:");
    EXPECT_EQ(device, "ID 5");  // the second entry, not the first: the refreshes keep the choice
    EXPECT_EQ(model, "Varnis");
}

// badcrc=1011 spoils the checksum of the identity reply; the dialog then sends the probe and lists
// nothing for id 3.
TEST_F(AutodetectTest, CorruptedChecksumOnTheIdentityFallsThroughToTheProbe) {
    addDevice("controller:3:halvex:badcrc=1011");
    runScan([](CAutodetect& d) { d.userPressEscape(); });
    EXPECT_EQ(requestsTo(0x83), (std::vector<std::string>{"1011", "!"}));
    EXPECT_TRUE(entries.empty());
}

// With no device on the line, each of the 16 ids waits out two one-second time-outs, so the manual
// clock moves exactly 32 s.
TEST_F(AutodetectTest, EmptyLineEndsWithTheFinalStatusAndOkDisabled) {
    const auto before = clock.now();
    EXPECT_EQ(runScan([](CAutodetect& d) { d.userPressEscape(); }), platform::IDCANCEL);
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(okEnabledAtEnd);
    // Two time-outs per id, each exactly its second after its request.
    EXPECT_EQ(clock.now() - before, std::chrono::milliseconds(16 * 2 * 1000));
    EXPECT_EQ(device, "Pavona");
    EXPECT_EQ(model, "Tessiva");
}

TEST_F(AutodetectTest, QuickReplyWindowScansTheEmptyLineInAQuarterOfTheTime) {
    // The reply window is set for the whole class, so the default is put back right after the
    // scan, before any expectation can fail.
    CAutodetect::setReplyWindow(CAutodetect::kQuickReplyWindow);
    const auto before = clock.now();
    runScan([](CAutodetect& d) { d.userPressEscape(); });
    CAutodetect::setReplyWindow(CAutodetect::kReplyWindow);
    // The last time-out ends the scan; the fixture's clock may run on for less than a second.
    EXPECT_GE(clock.now() - before, 16 * 2 * CAutodetect::kQuickReplyWindow);
    // The upper bound leaves room for the fixture's idle ticks of up to a second after the last
    // time-out.
    EXPECT_LT(clock.now() - before, 16 * 2 * CAutodetect::kQuickReplyWindow + std::chrono::seconds(1));
}

// The dialog is built here rather than through runScan, so the step can press Escape while the
// scan is still running.
TEST_F(AutodetectTest, CancelDuringTheScanClosesThePortAndChangesNothing) {
    addDevice("controller:3:halvex");
    CAutodetect dialog(0, device, model);
    runDevices();
    std::function<void()> cancelAtId5 = [&] {
        // Escape comes once the progress bar reaches 5, in the middle of the scan.
        if (dialog.item<platform::ProgressBar>(ids::kIdcScanProgress)->position() >= 5) {
            stopDevices();
            dialog.userPressEscape();
        } else {
            step(cancelAtId5);
        }
    };
    step(cancelAtId5);
    EXPECT_EQ(dialog.doModal(), platform::IDCANCEL);
    // Cancelling leaves no line open.
    EXPECT_TRUE(protocol::Line::openLines().empty());
    // The port is closed: past the last request, the far end of the wire sees the tool's end gone.
    std::uint8_t unheard[64];
    while (wire.farEnd().bytesWaiting() > 0) wire.farEnd().read(unheard);
    // Requests already written are drained first, so the zero-length wait reports the tool's end
    // as gone instead of reporting data.
    EXPECT_EQ(wire.farEnd().waitReceive(std::chrono::milliseconds(0)), platform::comm::WaitResult::Gone);
    EXPECT_EQ(device, "Pavona");
    EXPECT_EQ(model, "Tessiva");
}

// The adapter pulled out in the middle of a scan, with line errors shown and without: the
// scan stops at the id it was asking and says why, whatever it found before stays
// choosable, and no later id is asked.
class AutodetectLostLineTest : public AutodetectTest, public ::testing::WithParamInterface<int> {};

// The parameter, 1 or 0, is written as the profile's show-errors value before the dialog is built.
TEST_P(AutodetectLostLineTest, StopsTheScanWhereItWasAndKeepsWhatItFound) {
    const int showErrors = GetParam();
    {
        winApp().writeProfileInt(text(ids::kIdsSectionInterface), text(ids::kIdsValueShowErrors), showErrors);
        addDevice("controller:3:halvex");
        addDevice("controller:12:jostra");
        CAutodetect dialog(0, device, model);
        runDevices();
        int lostAt = -1;
        std::string status;
        bool completed = true;
        std::function<void()> unplugAtId6 = [&] {
            const protocol::Line* port = protocol::Line::newestOpen();
            // At progress 6 the wire is unplugged and the devices stop, so the clock stands still
            // until the port has noticed; once it reports IsGone, the devices run again and time
            // can pass.
            if (lostAt < 0 && dialog.item<platform::ProgressBar>(ids::kIdcScanProgress)->position() >= 6) {
                lostAt = dialog.item<platform::ProgressBar>(ids::kIdcScanProgress)->position();
                wire.farEnd().unplug();
                stopDevices();  // no time passes until the port has seen it
            } else if (lostAt >= 0 && port != nullptr && port->IsGone()) {
                runDevices();
            }
            // A status beginning "Scan stopped" marks the end, and row 0 is then the Halvex found
            // at id 3 before the loss.
            if (dialog.itemText(ids::kIdcScanStatus).rfind("Scan stopped", 0) == 0) {
                stopDevices();
                status = dialog.itemText(ids::kIdcScanStatus);
                completed = dialog.scanCompleted();
                choose(dialog, 0);
            } else {
                step(unplugAtId6);
            }
        };
        step(unplugAtId6);
        EXPECT_EQ(dialog.doModal(), platform::IDOK);
        EXPECT_FALSE(completed);
        EXPECT_EQ(status, platform::formatText(text(ids::kIdsScanLineLost), lostAt));
        // No id after the one being asked when the line went may have any request at its address
        // 0x80 | id.
        for (std::uint8_t id = static_cast<std::uint8_t>(lostAt + 1); id <= 15; ++id) {
            EXPECT_TRUE(requestsTo(static_cast<std::uint8_t>(0x80 | id)).empty()) << int(id);
        }
        EXPECT_EQ(device, "ID 3");
        EXPECT_EQ(model, "Varnis");
        std::size_t goneBoxes = 0;
        // Line-error boxes are counted by caption: one when errors are shown, none otherwise.
        for (const auto& box : shell.boxes()) goneBoxes += box.caption == text(ids::kIdsLineErrorCaption) ? 1 : 0;
        EXPECT_EQ(goneBoxes, showErrors == 1 ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(ErrorsShownOrNot, AutodetectLostLineTest, ::testing::Values(1, 0));

TEST_F(AutodetectTest, PortThatCannotBeOpenedEndsTheDialogAtOnce) {
    // Holding the test port open makes the dialog's own open fail.
    platform::comm::OpenResult held = platform::comm::openPort(serial::testing::TestWire::kPortName);
    ASSERT_TRUE(held);
    CAutodetect dialog(0, device, model);
    // The failed open ends the dialog at once with IDOK, after exactly one box that starts with
    // the open-failure text; no request is sent and the device string is unchanged.
    EXPECT_EQ(dialog.doModal(), platform::IDOK);
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text.rfind(text(ids::kIdsPortOpenFailed), 0), 0u);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(device, "Pavona");
}

}  // namespace
}  // namespace functions::testing

// The parameter dialog: what it shows, what OK and Cancel store, and the auto-detection
// it runs, through to the main frame's address byte and model family.
#include <fstream>

#include "app/CMainFrame.h"
#include "app/CParam.h"

#include "functions/testing/FunctionWindowTest.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/TextFormat.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/ShellIds.h"
#include "sim/ControllerDescription.h"

namespace app::testing {
namespace {

// Each test builds a CParam and runs it with doModal, while actions queued with step drive it from
// inside its modal loop. The frame is created once per test, so a test can call LoadDeviceSettings
// afterwards to see how the frame reads what the dialog stored.
class ParamTest : public functions::testing::FunctionWindowTest {
protected:
    // The frame must exist before any test asks for its device address or model family.
    void SetUp() override { ASSERT_TRUE(frame.Create()); }

    // Reads the entry named by the string resource `value` from the device section. The "(absent)"
    // default lets a test tell a missing entry apart from one stored as an empty string.
    std::string stored(unsigned value) {
        return profile().getString(text(ids::kIdsSectionDevice), text(value), "(absent)");
    }

    // The auto-detection dialog running inside the parameter dialog, or null.
    platform::Dialog* autodetectDialog() {
        // Takes the first top-level dialog built from the auto-detection template; the parameter
        // dialog itself has another template.
        for (platform::Window* w : app->topLevelWindows()) {
            auto* dialog = dynamic_cast<platform::Dialog*>(w);
            if (dialog != nullptr && dialog->templateId() == ids::kIddAutodetect) return dialog;
        }
        return nullptr;
    }

    // Clicks auto-detect; when the scan is over, `finish` ends the auto-detection, and
    // then `afterwards` acts in the parameter dialog.
    void autodetect(CParam& param, std::function<void(platform::Dialog&)> finish, std::function<void()> afterwards) {
        // The watcher is a member, not a local, so the lambda can queue itself again after
        // autodetect has returned. It keeps re-queuing until the scan status shows the finished
        // text. It stops the devices and queues `afterwards` before `finish` ends the scan.
        scanWatcher_ = [this, finish, afterwards] {
            platform::Dialog* scan = autodetectDialog();
            if (scan != nullptr && scan->itemText(ids::kIdcScanStatus) == text(ids::kIdsScanFinished)) {
                stopDevices();
                step(afterwards);
                finish(*scan);
            } else {
                step(scanWatcher_);
            }
        };
        // The watcher is queued before the click, so it is already pending when the click opens
        // the auto-detection.
        step([this, &param] {
            runDevices();
            step(scanWatcher_);
            param.item<platform::Button>(ids::kIdcParamAutodetect)->userClick();
        });
    }

    // What the dialog's device and model fields show.
    struct Shown {
        std::string device;
        std::string model;
    };
    // Device is the combo's text, and model is the model combo's text.
    static Shown shownIn(CParam& param) {
        return {param.item<platform::ComboBox>(ids::kIdcParamDevice)->text(),
                param.item<platform::ComboBox>(ids::kIdcParamModel)->text()};
    }

    // Ends the auto-detection with its first controller selected, by OK or by Escape.
    static std::function<void(platform::Dialog&)> selectFirstController(bool confirm) {
        // Selects row 0 of the scan list, then closes the scan dialog by Enter or by Escape.
        return [confirm](platform::Dialog& scan) {
            scan.item<platform::ListBox>(ids::kIdcScanList)->userSelect(0);
            if (confirm) {
                scan.userPressEnter();
            } else {
                scan.userPressEscape();
            }
        };
    }

    // Runs the dialog through an auto-detection that `finish` ends, then keeps what the
    // fields show and closes the dialog by OK or by Escape.
    struct Run {
        int result = 0;
        Shown shown;
    };
    // `run` is captured by reference. That holds because `afterwards` runs inside doModal, before
    // this function returns. The result is what doModal returned: IDOK after Enter, IDCANCEL after
    // Escape.
    Run runWithAutodetection(CParam& param, std::function<void(platform::Dialog&)> finish, bool confirm) {
        Run run;
        autodetect(param, std::move(finish), [&] {
            run.shown = shownIn(param);
            if (confirm) {
                param.userPressEnter();
            } else {
                param.userPressEscape();
            }
        });
        run.result = param.doModal();
        return run;
    }

    // Presses OK (after `prepare`), then Escape; true when OK left the dialog open.
    bool okLeavesItOpen(CParam& param, const std::function<void()>& prepare) {
        // The state is read right after Enter, before Escape closes the dialog. A refusing OK
        // therefore shows here as true, while doModal still ends with IDCANCEL.
        bool stillOpen = false;
        step([&] {
            prepare();
            param.userPressEnter();
            stillOpen = param.exists() && !param.isEnded();
            param.userPressEscape();
        });
        EXPECT_EQ(param.doModal(), platform::IDCANCEL);
        return stillOpen;
    }

    CMainFrame frame;

private:
    // Holds the self-queuing scan watcher that autodetect sets up.
    std::function<void()> scanWatcher_;
};

// With nothing in the profile, the fields show the defaults. Escape stores no device text.
TEST_F(ParamTest, EmptyProfileShowsPavonaAndTessiva) {
    CParam param;
    Shown shown;
    step([&] {
        shown = shownIn(param);
        param.userPressEscape();
    });
    EXPECT_EQ(param.doModal(), platform::IDCANCEL);
    EXPECT_EQ(shown.device, "Pavona");
    EXPECT_EQ(shown.model, "Tessiva");
    EXPECT_EQ(stored(ids::kIdsValueDeviceText), "(absent)");
}

// A controller described as id 7, model jostra, shows as "ID 7" and "Pellora". OK stores both, and
// the frame reads them back as address 0x87 and family 1.
TEST_F(ParamTest, ConfirmedJostraAtId7IsShownStoredAndReadByTheFrame) {
    const auto device = sim::parseControllerDescription("controller:7:jostra");
    addController(*device);
    CParam param;
    const Run run = runWithAutodetection(param, selectFirstController(true), true);
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(run.shown.device, "ID 7");
    EXPECT_EQ(run.shown.model, "Pellora");
    EXPECT_EQ(stored(ids::kIdsValueDeviceText), "ID 7");
    EXPECT_EQ(stored(ids::kIdsValueModelName), "Pellora");
    frame.LoadDeviceSettings();
    EXPECT_EQ(frame.deviceAddress(), 0x87);
    EXPECT_EQ(frame.modelFamily(), 1);
}

// Escape in the auto-detection drops its selection, so the device field keeps the "ID 12" read
// from the profile.
TEST_F(ParamTest, CancelledAutodetectionKeepsWhatWasShown) {
    const auto device = sim::parseControllerDescription("controller:3:halvex");
    addController(*device);
    winApp().writeProfileString(text(ids::kIdsSectionDevice), text(ids::kIdsValueDeviceText), "ID 12");
    CParam param;
    EXPECT_EQ(runWithAutodetection(param, selectFirstController(false), false).shown.device, "ID 12");
}

// The auto-detection was confirmed, but Escape in the parameter dialog stores nothing. The frame
// then keeps address 0xBF, the same value a first start shows.
TEST_F(ParamTest, CancelAfterAnAutodetectionStoresNothing) {
    const auto device = sim::parseControllerDescription("controller:3:halvex");
    addController(*device);
    CParam param;
    EXPECT_EQ(runWithAutodetection(param, selectFirstController(true), false).result, platform::IDCANCEL);
    EXPECT_EQ(stored(ids::kIdsValueDeviceText), "(absent)");
    frame.LoadDeviceSettings();
    EXPECT_EQ(frame.deviceAddress(), 0xBF);
}

// Index 1 of the model list is "Varnis". OK also stores the untouched default device "Pavona", and
// the frame reads the model as family 2.
TEST_F(ParamTest, OkAfterChoosingVarnisGivesFamily2) {
    CParam param;
    step([&] {
        param.item<platform::ComboBox>(ids::kIdcParamModel)->userSelect(1);
        param.userPressEnter();
    });
    EXPECT_EQ(param.doModal(), platform::IDOK);
    EXPECT_EQ(stored(ids::kIdsValueModelName), "Varnis");
    EXPECT_EQ(stored(ids::kIdsValueDeviceText), "Pavona");
    frame.LoadDeviceSettings();
    EXPECT_EQ(frame.modelFamily(), 2);
}

// The field starts at "6381". "12" is refused with exactly one message box, the rule text. "0815"
// is accepted with its leading zero kept, and it is stored in the maintenance section.
TEST_F(ParamTest, PasswordResetValueIsShownAndStoredOnlyAsFourDigits) {
    CParam param;
    std::string shown;
    std::size_t boxesAfterShortValue = 0;
    step([&] {
        auto* edit = param.item<platform::Edit>(ids::kIdcParamResetValue);
        shown = edit->text();
        edit->userSetText("12");
        param.userPressEnter();  // refused: the dialog stays
        boxesAfterShortValue = shell.boxes().size();
        edit->userSetText("0815");
        param.userPressEnter();
    });
    EXPECT_EQ(param.doModal(), platform::IDOK);
    EXPECT_EQ(shown, "6381");
    EXPECT_EQ(boxesAfterShortValue, 1u);
    EXPECT_EQ(shell.boxes()[0].text, text(ids::kIdsPasswordResetValueRule));
    EXPECT_EQ(profile().getString(text(ids::kIdsSectionMaintenance), text(ids::kIdsValuePasswordReset), ""), "0815");
}

// A device text the frame would read as another controller is refused on OK with a message
// that names it; the dialog stays open and nothing is stored.
TEST_F(ParamTest, OkRefusesADeviceTextThatIsNoDevice) {
    // The refused texts are a bare number, "ID 16", a non-digit, the name in lower case, a double
    // space, three digits and an empty text. Clearing the log on each pass makes the box count
    // refer to that pass only.
    for (const std::string typed : {"5", "ID 16", "ID x", "pavona", "ID  5", "ID 123", ""}) {
        SCOPED_TRACE(typed);
        shell.clearLog();
        CParam param;
        EXPECT_TRUE(okLeavesItOpen(
            param, [&] { param.item<platform::ComboBox>(ids::kIdcParamDevice)->userSetEditText(typed); }));
        ASSERT_EQ(shell.boxes().size(), 1u);
        EXPECT_EQ(shell.boxes()[0].text, platform::formatText(text(ids::kIdsParamDeviceInvalid), typed));
        EXPECT_EQ(stored(ids::kIdsValueDeviceText), "(absent)");
    }
    // The accepted texts are "ID 0" and "ID 15" at both ends, a two-digit "ID 07" and the name in
    // its exact case. Each one is stored exactly as typed.
    for (const std::string typed : {"ID 0", "ID 15", "ID 07", "Pavona"}) {
        SCOPED_TRACE(typed);
        CParam param;
        step([&] {
            param.item<platform::ComboBox>(ids::kIdcParamDevice)->userSetEditText(typed);
            param.userPressEnter();
        });
        EXPECT_EQ(param.doModal(), platform::IDOK);
        EXPECT_EQ(stored(ids::kIdsValueDeviceText), typed);
    }
}

// A store that fails says why and leaves the dialog open.
TEST_F(ParamTest, OkThatCannotStoreSaysWhyAndStaysOpen) {
    // Emptying the profile and making it owner-read-only makes the store fail. The message joins
    // the settings text, the path and the reason.
    std::ofstream(profile().file()) << "";
    std::filesystem::permissions(profile().file(), std::filesystem::perms::owner_read);
    CParam param;
    EXPECT_TRUE(okLeavesItOpen(param, [] {}));
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, text(ids::kIdsSettingsNotSaved) + "\n\ncannot write " + profile().file().string() +
                                         ": the file is read-only");
    std::filesystem::permissions(profile().file(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace app::testing

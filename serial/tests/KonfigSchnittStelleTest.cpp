// The interface dialog: the COM port and the error display it shows and stores, and the
// device each COM number leads to.
#include <filesystem>
#include <fstream>

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "serial/CKonfigSchnittStelle.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "serial/InterfaceSettings.h"
#include "serial/PortTableProfile.h"
#include "serial/V24.h"
#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"

namespace serial {
namespace {

// A port that only opens and closes.
class OpeningPort final : public V24 {
public:
    ~OpeningPort() { TerminateThread(); }
    void CommEvent() override {}
};

class KonfigSchnittStelleTest : public testing::SerialAppTest {
protected:
    std::string section() const { return text(ids::kIdsSectionInterface); }
    int storedInt(std::uint32_t value) { return profile().getInt(section(), text(value), -1); }
    void store(std::uint32_t value, int number) { winApp().writeProfileInt(section(), text(value), number); }

    platform::comm::SystemRoots systemRoots;  // the machine's own unless a test makes one

    struct Shown {
        int checkedCom = 0;  // 1 to 4; 0 when none is checked
        bool showErrors = false;
        std::vector<std::string> devices;
    };

    // Runs the dialog: records what it shows, then lets `act` end it.
    Shown run(const std::function<void(CKonfigSchnittStelle&)>& act) {
        CKonfigSchnittStelle dialog(0, systemRoots);
        Shown shown;
        step([&] {
            for (unsigned n = 0; n < 4; ++n) {
                if (dialog.item<platform::Button>(ids::kIdcCom1 + n)->isChecked())
                    shown.checkedCom = static_cast<int>(n) + 1;
                shown.devices.push_back(dialog.item<platform::ComboBox>(ids::kIdcComDevice1 + n)->text());
            }
            shown.showErrors = dialog.item<platform::Button>(ids::kIdcShowErrors)->isChecked();
            act(dialog);
        });
        dialog.doModal();
        return shown;
    }
};

TEST_F(KonfigSchnittStelleTest, EmptyProfileShowsCom1ErrorsOnAndTheDefaultDevices) {
    const Shown shown = run([](CKonfigSchnittStelle& d) { d.userPressEscape(); });
    EXPECT_EQ(shown.checkedCom, 1);
    EXPECT_TRUE(shown.showErrors);
    EXPECT_EQ(shown.devices, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(storedInt(ids::kIdsValuePort), -1);  // nothing stored
}

TEST_F(KonfigSchnittStelleTest, ProfileCasesAsShownAndAsStoredOnOk) {
    struct Case {
        int storedPort;
        int storedShowErrors;
        int shownCom;
        bool shownErrors;
        int portAfterOk;
        int showErrorsAfterOk;
    };
    const Case cases[] = {
        {3, 1, 3, true, 3, 1},
        {7, 1, 1, true, 1, 1},   // a port not offered shows COM1; OK stores 1
        {2, 5, 2, false, 2, 0},  // only 1 means yes; OK stores 0
        {4, 0, 4, false, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedPort);
        store(ids::kIdsValuePort, c.storedPort);
        store(ids::kIdsValueShowErrors, c.storedShowErrors);
        const Shown shown = run([](CKonfigSchnittStelle& d) { d.userPressEnter(); });
        EXPECT_EQ(shown.checkedCom, c.shownCom);
        EXPECT_EQ(shown.showErrors, c.shownErrors);
        EXPECT_EQ(storedInt(ids::kIdsValuePort), c.portAfterOk);
        EXPECT_EQ(storedInt(ids::kIdsValueShowErrors), c.showErrorsAfterOk);
    }
}

TEST_F(KonfigSchnittStelleTest, CancelAndTheCloseBoxStoreNothing) {
    store(ids::kIdsValuePort, 1);
    for (auto end :
         {+[](CKonfigSchnittStelle& d) { d.userPressEscape(); }, +[](CKonfigSchnittStelle& d) { d.requestClose(); }}) {
        run([end](CKonfigSchnittStelle& d) {
            d.item<platform::Button>(ids::kIdcCom1 + 2)->userClick();
            d.item<platform::Button>(ids::kIdcShowErrors)->userClick();
            d.item<platform::ComboBox>(ids::kIdcComDevice1)->userSetEditText("/dev/ttyACM0");
            end(d);
        });
        EXPECT_EQ(storedInt(ids::kIdsValuePort), 1);
        EXPECT_EQ(storedInt(ids::kIdsValueShowErrors), -1);
        EXPECT_FALSE(profile().has(std::string(kPortTableSection), portTableKey(1)));
    }
}

TEST_F(KonfigSchnittStelleTest, ChosenPortAndDeviceAreWhatTheNextLineOpens) {
    testing::TestWire wire;
    run([](CKonfigSchnittStelle& d) {
        d.item<platform::Button>(ids::kIdcCom1 + 1)->userClick();
        d.item<platform::ComboBox>(ids::kIdcComDevice1 + 1)->userSetEditText(testing::TestWire::kPortName);
        d.userPressEnter();
    });
    EXPECT_EQ(storedInt(ids::kIdsValuePort), 2);
    EXPECT_EQ(profile().getString(std::string(kPortTableSection), portTableKey(2), ""), "test:wire");

    OpeningPort port;
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.PortName(), "test:wire");
}

TEST_F(KonfigSchnittStelleTest, DefaultOrEmptyDeviceRemovesTheOverride) {
    winApp().writeProfileString(std::string(kPortTableSection), portTableKey(1), "/dev/serial/by-id/usb-A");
    winApp().writeProfileString(std::string(kPortTableSection), portTableKey(3), "sim:");
    const Shown shown = run([](CKonfigSchnittStelle& d) {
        d.item<platform::ComboBox>(ids::kIdcComDevice1)->userSetEditText("  ");
        d.item<platform::ComboBox>(ids::kIdcComDevice1 + 2)->userSetEditText("/dev/ttyUSB0");
        d.userPressEnter();
    });
    EXPECT_EQ(shown.devices[0], "/dev/serial/by-id/usb-A");
    EXPECT_EQ(shown.devices[2], "sim:");
    EXPECT_FALSE(profile().has(std::string(kPortTableSection), portTableKey(1)));
    EXPECT_FALSE(profile().has(std::string(kPortTableSection), portTableKey(3)));
}

// The choices are the ports sysfs shows with hardware behind them: stable names first,
// ttyS4 and above, ACM and AMA ports too, and no reserved ttyS without a UART.
TEST_F(KonfigSchnittStelleTest, DeviceChoicesAreThePortsTheMachineHas) {
    namespace fs = std::filesystem;
    const fs::path root = tempDir() / "machine";
    systemRoots = {root / "sys", root / "dev", root / "proc"};
    fs::create_directories(systemRoots.dev / "serial/by-id");
    const std::pair<const char*, const char*> ports[] = {{"ttyS0", "4"},  {"ttyS1", "0"},    {"ttyS4", "4"},
                                                         {"ttyACM0", ""}, {"ttyAMA0", "83"}, {"ttyUSB0", ""}};
    for (const auto& [name, type] : ports) {
        const fs::path device = systemRoots.sys / "devices" / name;
        fs::create_directories(device);
        fs::create_directories(systemRoots.sys / "class/tty" / name);
        fs::create_symlink(device, systemRoots.sys / "class/tty" / name / "device");
        if (*type != '\0') std::ofstream(systemRoots.sys / "class/tty" / name / "type") << type << "\n";
        std::ofstream(systemRoots.dev / name).put('x');
    }
    fs::create_symlink("../../ttyUSB0", systemRoots.dev / "serial/by-id/usb-FTDI_FT232R_A10K-if00-port0");
    const std::string dev = systemRoots.dev.string();
    run([&](CKonfigSchnittStelle& d) {
        for (unsigned n = 0; n < 4; ++n) {
            EXPECT_EQ(
                d.item<platform::ComboBox>(ids::kIdcComDevice1 + n)->items(),
                (std::vector<std::string>{dev + "/serial/by-id/usb-FTDI_FT232R_A10K-if00-port0", dev + "/ttyACM0",
                                          dev + "/ttyAMA0", dev + "/ttyS0", dev + "/ttyS4", dev + "/ttyUSB0", "sim:"}));
        }
        d.userPressEscape();
    });
}

TEST_F(KonfigSchnittStelleTest, ARemotePortIsStoredAndOneWithAPasswordIsRefusedUnstored) {
    run([](CKonfigSchnittStelle& d) {
        d.item<platform::ComboBox>(ids::kIdcComDevice1 + 1)->userSetEditText("rfc2217://[::1]:7001");
        d.userPressEnter();
    });
    EXPECT_EQ(profile().getString(std::string(kPortTableSection), portTableKey(2), ""), "rfc2217://[::1]:7001");

    // OK says why and leaves the dialog open; the technician then cancels.
    run([](CKonfigSchnittStelle& d) {
        d.item<platform::ComboBox>(ids::kIdcComDevice1 + 1)->userSetEditText("rfc2217://tech:secret@console:7001");
        d.userPressEnter();
        d.userPressEscape();
    });
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("carries no user name or password"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.find("secret"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(profile().getString(std::string(kPortTableSection), portTableKey(2), ""), "rfc2217://[::1]:7001");
}

TEST_F(KonfigSchnittStelleTest, DeviceChoicesIncludeTheSimulatedLine) {
    run([](CKonfigSchnittStelle& d) {
        const auto& items = d.item<platform::ComboBox>(ids::kIdcComDevice1)->items();
        EXPECT_NE(std::find(items.begin(), items.end(), "sim:"), items.end());
        d.userPressEscape();
    });
}

}  // namespace
}  // namespace serial

// The main frame's settings and command rules.
#include "ServiceAppTest.h"
#include "app/ResourceIds.h"
#include "platform/ResourceModule.h"

namespace app::testing {
namespace {

using platform::loadString;

class MainFrameTest : public ServiceAppTest {
protected:
    void setDevice(const std::string& deviceText, const std::string& modelName) {
        const std::string section = loadString(kIdsSectionDevice);
        serviceApp->writeProfileString(section, loadString(kIdsValueDeviceText), deviceText);
        serviceApp->writeProfileString(section, loadString(kIdsValueModelName), modelName);
        // The parameter command re-reads the settings, whatever the dialog did.
        step([this] { topDialog()->userPressEscape(); });
        frame->userCommand(kCmdParameters);
    }
    bool enabled(unsigned command) {
        pump();
        return frame->isCommandEnabled(command);
    }
};

TEST_F(MainFrameTest, DeviceTextGivesTheAddressByte) {
    start();
    struct Case {
        const char* text;
        std::uint8_t address;
    };
    const Case cases[] = {
        {"Pavona", 0xBF}, {"ID 5", 0x85}, {"ID 12", 0x8C},   {"ID 300", 0xAC}, {"ID  7", 0x87},
        {"ID x", 0x80},   {"5", 0x80},    {"XY 9abc", 0x89}, {"", 0x80},       {"pavona", 0x80},
    };
    for (const auto& c : cases) {
        setDevice(c.text, "Tessiva");
        EXPECT_EQ(frame->deviceAddress(), c.address) << '"' << c.text << '"';
    }
}

TEST_F(MainFrameTest, ModelNameGivesTheFamily) {
    start();
    struct Case {
        const char* name;
        int family;
    };
    const Case cases[] = {{"Tessiva", 0}, {"Varnis", 2}, {"Pellora", 1}, {"tessiva", 1}, {"Unknown", 1}, {"", 1}};
    for (const auto& c : cases) {
        setDevice("ID 1", c.name);
        EXPECT_EQ(frame->modelFamily(), c.family) << c.name;
    }
}

TEST_F(MainFrameTest, FunctionCommandsFollowTheIdleFlagWhileSettingsStayEnabled) {
    start();
    const unsigned functions[] = {kCmdFramLoad,       kCmdFramSave,           kCmdFramMarker, kCmdReference,
                                  kCmdEvents,         kCmdControllerDownload, kCmdPvDownload, kCmdSelfTest,
                                  kCmdResetPasswords, kCmdNetworkDownload};
    const unsigned always[] = {kCmdInterface, kCmdTraceWindow, kCmdParameters, kCmdAbout, kCmdExit};
    frame->SetIdle(0);
    for (unsigned c : functions) EXPECT_FALSE(enabled(c)) << c;
    for (unsigned c : always) EXPECT_TRUE(enabled(c)) << c;
    for (const auto& button : frame->toolBar().buttons()) {
        if (button.command != 0) {
            EXPECT_EQ(button.enabled, button.command == kCmdAbout) << button.command;
        }
    }
    frame->SetIdle(1);
    for (unsigned c : functions) EXPECT_TRUE(enabled(c)) << c;
}

TEST_F(MainFrameTest, PasswordResetIsDisabledForThePelloraFamilyEvenWhenIdle) {
    start();
    setDevice("ID 7", "Pellora");
    EXPECT_FALSE(enabled(kCmdResetPasswords));
    EXPECT_TRUE(enabled(kCmdReference));
    setDevice("ID 7", "Varnis");
    EXPECT_TRUE(enabled(kCmdResetPasswords));
}

TEST_F(MainFrameTest, SettingsAreReadAtCreationFromTheProfile) {
    {
        platform::Profile written(tempDir() / "profile.ini");
        written.writeString("Device", "Device", "ID 12");
    }
    start();
    // The section and value names are the module's strings; whatever they are, a profile
    // written under them is what the frame reads.
    const std::string section = loadString(kIdsSectionDevice);
    serviceApp->writeProfileString(section, loadString(kIdsValueDeviceText), "ID 9");
    serviceApp->writeProfileString(section, loadString(kIdsValueModelName), "Varnis");
    serviceApp->exitInstance();
    serviceApp.reset();
    start();
    EXPECT_EQ(frame->deviceAddress(), 0x89);
    EXPECT_EQ(frame->modelFamily(), 2);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

TEST_F(MainFrameTest, SettingsCommandsOpenTheirDialogsModally) {
    start();
    struct Case {
        unsigned command;
        unsigned templateId;
    };
    const Case cases[] = {{kCmdParameters, 140}, {kCmdInterface, 101}, {kCmdAbout, kIddAbout}};
    for (const auto& c : cases) {
        unsigned shown = 0;
        bool frameEnabled = true;
        step([&] {
            shown = topDialog()->templateId();
            frameEnabled = frame->isEnabled();
            topDialog()->userPressEscape();
        });
        EXPECT_TRUE(frame->userCommand(c.command));
        EXPECT_EQ(shown, c.templateId) << c.command;
        EXPECT_FALSE(frameEnabled) << c.command;
        EXPECT_TRUE(frame->isEnabled()) << c.command;  // the owner is enabled again
    }
}

}  // namespace
}  // namespace app::testing

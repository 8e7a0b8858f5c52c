// The profile file: values survive a round trip (any bytes), writes replace the file
// whole, a damaged file is read as far as it can be, and values overridden for one run
// never reach the file.
#include <fstream>

#include "platform/Profile.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

class ProfileTest : public HeadlessAppTest {
protected:
    std::filesystem::path file() const { return tempDir() / "sub" / "p.ini"; }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ProfileTest, MissingFileGivesDefaultsAndValuesRoundTrip) {
    Profile p(file());
    EXPECT_EQ(p.getString("Device", "Address", "Pavona"), "Pavona");
    EXPECT_EQ(p.getInt("Port", "Number", 1), 1);
    ASSERT_TRUE(p.writeString("Device", "Address", "ID 5"));
    ASSERT_TRUE(p.writeInt("Port", "Number", 3));
    ASSERT_TRUE(p.writeString("PV", "Trigger", std::string(1, '\x80')));
    ASSERT_TRUE(p.writeString("PV", "Spaces", " padded "));

    Profile again(file());
    EXPECT_EQ(again.getString("Device", "Address", ""), "ID 5");
    EXPECT_EQ(again.getInt("Port", "Number", 1), 3);
    EXPECT_EQ(again.getString("PV", "Trigger", ""), std::string(1, '\x80'));
    EXPECT_EQ(again.getString("PV", "Spaces", ""), " padded ");
}

TEST_F(ProfileTest, WritesReplaceTheFileAndLeaveNoTemporaryBehind) {
    Profile p(file());
    ASSERT_TRUE(p.writeString("A", "k", "1"));
    const auto inodeBefore = std::filesystem::hard_link_count(file());
    ASSERT_TRUE(p.writeString("A", "k", "2"));
    EXPECT_EQ(std::filesystem::hard_link_count(file()), inodeBefore);
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
        EXPECT_EQ(entry.path(), file()) << "left behind";
    }
    EXPECT_EQ(readFile(), "[A]\nk=2\n\n");
}

TEST_F(ProfileTest, TwoProgramsWritingTheSameProfileKeepEachOthersValues) {
    Profile desktop(file());
    Profile commandLine(file());
    ASSERT_TRUE(commandLine.writeString("Device", "Address", "ID 7"));
    ASSERT_TRUE(desktop.writeString("Interface", "Port", "2"));
    const Profile after(file());
    EXPECT_EQ(after.getString("Device", "Address", ""), "ID 7");
    EXPECT_EQ(after.getString("Interface", "Port", ""), "2");
    EXPECT_EQ(desktop.getString("Device", "Address", ""), "ID 7");  // seen with its own write
}

TEST_F(ProfileTest, DamagedFileIsReadAsFarAsPossible) {
    std::filesystem::create_directories(file().parent_path());
    {
        std::ofstream out(file(), std::ios::binary);
        out << "garbage before any section\n[Good]\nkey=value\nnumber=12abc\n\x01\x02\xff\xfe binary junk\n"
               "=no key\n[broken\nlost=1\n[Other]\nx=1\n";
    }
    Profile p(file());
    EXPECT_EQ(p.getString("Good", "key", ""), "value");
    EXPECT_EQ(p.getInt("Good", "number", 7), 12);  // reading stops at the first non-digit
    EXPECT_EQ(p.getString("Other", "x", ""), "1");
    EXPECT_EQ(p.keys("Good"), (std::vector<std::string>{"key", "number"}));  // nothing from the broken section
    ASSERT_TRUE(p.writeString("Good", "key", "new"));
    EXPECT_EQ(Profile(file()).getString("Good", "key", ""), "new");
}

TEST_F(ProfileTest, NonNumericTextReadsAsZeroLikeAMissingDigit) {
    Profile p(file());
    p.writeString("S", "n", "abc");
    EXPECT_EQ(p.getInt("S", "n", 5), 0);
    EXPECT_EQ(p.getInt("S", "absent", 5), 5);
}

TEST_F(ProfileTest, LocationFollowsTheEnvironment) {
    setenv("ZOLVANE_PROFILE", "/tmp/x/over.ini", 1);
    EXPECT_EQ(Profile::defaultLocation("Key", "App"), "/tmp/x/over.ini");
    unsetenv("ZOLVANE_PROFILE");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Profile::defaultLocation("Key", "App"), "/tmp/cfg/Key/App.ini");
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProfileTest, UnwritableLocationFailsTheWriteButKeepsTheValue) {
    Profile p("/proc/zolvane-cannot-write/p.ini");
    EXPECT_FALSE(p.writeString("S", "k", "v"));
    EXPECT_EQ(p.getString("S", "k", ""), "v");
}

TEST_F(ProfileTest, OverridesAreReadButNeverWrittenUntilTheValueIsWrittenOnPurpose) {
    {
        Profile p(file());
        ASSERT_TRUE(p.writeString("Device", "Address", "ID 5"));
        ASSERT_TRUE(p.writeString("Device", "Model", "Varnis"));
        p.overrideValue("Device", "Address", "ID 12");
        p.overrideValue("Port", "Number", "3");
        EXPECT_EQ(p.getString("Device", "Address", ""), "ID 12");
        EXPECT_EQ(p.getInt("Port", "Number", 1), 3);
        EXPECT_TRUE(p.has("Port", "Number"));
        EXPECT_EQ(p.keys("Device"), (std::vector<std::string>{"Address", "Model"}));
        EXPECT_EQ(p.keys("Port"), std::vector<std::string>{"Number"});

        // Another value written: the file gets it, the overrides stay out of it.
        ASSERT_TRUE(p.writeString("Device", "Model", "Pellora"));
        EXPECT_EQ(readFile(), "[Device]\nAddress=ID 5\nModel=Pellora\n\n");

        // The overridden value written on purpose: it replaces the override and is stored.
        ASSERT_TRUE(p.writeString("Device", "Address", "ID 7"));
        EXPECT_EQ(p.getString("Device", "Address", ""), "ID 7");
        EXPECT_EQ(Profile(file()).getString("Device", "Address", ""), "ID 7");

        // Removing an override alone reports it removed and leaves the file as it is.
        EXPECT_TRUE(p.remove("Port", "Number"));
        EXPECT_FALSE(p.has("Port", "Number"));
        EXPECT_FALSE(p.remove("Port", "Number"));
    }
    EXPECT_EQ(readFile(), "[Device]\nAddress=ID 7\nModel=Pellora\n\n");
}

}  // namespace
}  // namespace platform::testing

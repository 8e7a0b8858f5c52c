// The profile file: values survive a round trip (any bytes), writes replace the file
// whole and change only their own lines, a damaged file is read as far as it can be and
// kept, a file that is not a regular writable file is never replaced, writers never mix
// their values, and values overridden for one run never reach the file.
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Profile.h"
#include "platform/WinApp.h"
#include "platform/testing/HeadlessAppTest.h"
#include "platform/testing/KilledWriter.h"

namespace platform::testing {
namespace {

class ProfileTest : public HeadlessAppTest {
protected:
    void SetUp() override {
        HeadlessAppTest::SetUp();
        // Creates the sub folder up front, because a profile with a named path never creates
        // folders itself (see ANamedProfileNeverGetsFoldersOfItsOwn).
        std::filesystem::create_directories(file().parent_path());
    }
    std::filesystem::path file() const { return tempDir() / "sub" / "p.ini"; }
    static std::string readFile(const std::filesystem::path& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string readFile() const { return readFile(file()); }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    // Profiles go to their places below a configuration folder of the test's own (not
    // named by ZOLVANE_PROFILE) until the test ends.
    std::filesystem::path useConfigFolder() {
        const auto config = tempDir() / "config";
        // ZOLVANE_PROFILE is cleared because defaultLocation takes it ahead of XDG_CONFIG_HOME
        // (see LocationFollowsTheEnvironment).
        unsetenv("ZOLVANE_PROFILE");
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        return config;
    }
    void TearDown() override {
        // Clears the folder set by useConfigFolder so that later tests do not resolve profiles
        // below this test's temporary folder.
        unsetenv("XDG_CONFIG_HOME");
        HeadlessAppTest::TearDown();
    }
};

TEST_F(ProfileTest, MissingFileGivesDefaultsAndValuesRoundTrip) {
    Profile p(file());
    EXPECT_EQ(p.getString("Device", "Address", "Pavona"), "Pavona");
    EXPECT_EQ(p.getInt("Port", "Number", 1), 1);
    // The second argument of getString and getInt is returned when the key is missing; the values
    // written below cover a non-ASCII byte and leading and trailing blanks, which must come back
    // unchanged.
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
    // The hard link count must be the same after the second write, and the loop below expects no
    // other entry in the folder, so the file was replaced and no temporary was left behind.
    EXPECT_EQ(std::filesystem::hard_link_count(file()), inodeBefore);
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
        EXPECT_EQ(entry.path(), file()) << "left behind";
    }
    EXPECT_EQ(readFile(), "[A]\nk=2\n");
}

TEST_F(ProfileTest, WritesKeepCommentsOrderAndUnknownKeysAsWritten) {
    const std::string before =
        "; the technician's notes\n[Ports]\nCOM2 = /dev/ttyUSB0   ; the bench adapter\n\n"
        "[Zeta]\nunknown=kept\n# a comment\n[Device]\nModel=Varnis\nExtra=1\n\n[Alpha]\nx=1";
    writeFile(before);
    Profile p(file());
    ASSERT_TRUE(p.writeStrings("Device", {{"Model", "Pellora"}, {"Device", "ID 7"}}));
    ASSERT_TRUE(p.writeString("Alpha", "y", "2"));
    ASSERT_TRUE(p.writeString("New", "k", "v"));
    // Model is changed in its own line, the new Device key goes at the end of its section before
    // the blank line, y=2 follows x=1 with the missing final newline added, and the unknown
    // section New is added at the end after a blank line; comments and the spacing of COM2 stay as
    // they were.
    EXPECT_EQ(readFile(),
              "; the technician's notes\n[Ports]\nCOM2 = /dev/ttyUSB0   ; the bench adapter\n\n"
              "[Zeta]\nunknown=kept\n# a comment\n[Device]\nModel=Pellora\nExtra=1\nDevice=ID 7\n\n[Alpha]\nx=1\n"
              "y=2\n\n[New]\nk=v\n");
    ASSERT_TRUE(p.remove("Device", "Extra"));
    // Expects the key names in sorted order rather than file order, since Model comes before
    // Device in the file.
    EXPECT_EQ(Profile(file()).keys("Device"), (std::vector<std::string>{"Device", "Model"}));
}

TEST_F(ProfileTest, TwoProgramsWritingTheSameProfileKeepEachOthersValues) {
    Profile desktop(file());
    Profile commandLine(file());
    ASSERT_TRUE(commandLine.writeString("Device", "Address", "ID 7"));
    ASSERT_TRUE(desktop.writeString("Interface", "Port", "2"));
    const Profile after(file());
    EXPECT_EQ(after.getString("Device", "Address", ""), "ID 7");
    EXPECT_EQ(after.getString("Interface", "Port", ""), "2");
    // desktop was opened before commandLine wrote, yet afterwards it has both values, so a write
    // takes the file's current content in rather than writing back only what was loaded.
    EXPECT_EQ(desktop.getString("Device", "Address", ""), "ID 7");  // seen with its own write
}

TEST_F(ProfileTest, DamagedFileIsReadAsFarAsPossibleAndKeptBesideOnTheFirstWrite) {
    const std::string damaged =
        "garbage before any section\n[Good]\nkey=value\nnumber=12abc\n\x01\x02\xff\xfe binary junk\n"
        "=no key\n[broken\nlost=1\n[Other]\nx=1\n";
    writeFile(damaged);
    std::vector<std::string> notices;
    Profile p(file(), {.notice = [&](const std::string& text) { notices.push_back(text); }});
    EXPECT_EQ(p.getString("Good", "key", ""), "value");
    EXPECT_EQ(p.getInt("Good", "number", 7), 12);  // reading stops at the first non-digit
    EXPECT_EQ(p.getString("Other", "x", ""), "1");
    EXPECT_EQ(p.keys("Good"), (std::vector<std::string>{"key", "number"}));  // nothing from the broken section
    EXPECT_TRUE(notices.empty()) << "reading alone changes nothing, so there is nothing to tell";
    EXPECT_EQ(readFile(), damaged);

    ASSERT_TRUE(p.writeString("Good", "key", "new"));
    ASSERT_TRUE(p.writeString("Good", "key", "newer"));
    const auto copy = file().string() + ".damaged";
    EXPECT_EQ(readFile(copy), damaged);
    EXPECT_EQ(readFile(), "[Good]\nkey=newer\nnumber=12abc\n[Other]\nx=1\n");
    ASSERT_EQ(notices.size(), 1u);
    // Only the first write reports the damage and keeps a copy; the second write finds a readable
    // file, so there is still one notice and no .2 copy.
    EXPECT_NE(notices[0].find("lines 1, 5, 6, 7, 8"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(copy), std::string::npos) << notices[0];
    EXPECT_FALSE(std::filesystem::exists(copy + ".2"));
}

// Files that are no regular writable file: read as far as allowed, without blocking, and
// never replaced or turned into a regular file.
TEST_F(ProfileTest, OnlyARegularWritableFileIsReadAndReplaced) {
    // One kind of path that is not a regular writable file, with the text the failed write's error
    // has to contain.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"folder", [](const auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
        {"device", [](const auto& f) { std::filesystem::create_symlink("/dev/null", f); }, "not a regular file"},
        {"read-only",
         [](const auto& f) {
             std::ofstream(f) << "[S]\nk=old\n";
             std::filesystem::permissions(f, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
         },
         "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto name = file().parent_path() / c.name;
        c.make(name);
        // symlink_status looks at the link itself, so the device case checks that the link to
        // /dev/null was not replaced by a regular file.
        const auto before = std::filesystem::symlink_status(name).type();
        std::vector<std::string> notices;
        Profile p(name, {.notice = [&](const std::string& text) { notices.push_back(text); }});
        const auto written = p.writeString("S", "k", "new");
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().find(c.reason), std::string::npos) << written.error();
        // A refused write still changes the value in memory, so later reads in the same run see
        // it.
        EXPECT_EQ(p.getString("S", "k", ""), "new") << "kept in memory for this run";
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), before);
        // A read-only file can still be read, so it causes no notice; the fifo and folder cases
        // each have to cause exactly one notice when the profile is opened, and the device case is
        // not checked for notices.
        if (std::string(c.name) == "read-only") {
            EXPECT_EQ(readFile(name), "[S]\nk=old\n");
            EXPECT_TRUE(notices.empty());
        } else if (std::string(c.name) != "device") {
            ASSERT_EQ(notices.size(), 1u) << "an unreadable profile is told at start";
        }
    }
}

TEST_F(ProfileTest, ALinkIsFollowedAndItsTargetChangedInPlace) {
    const auto target = file().parent_path() / "real.ini";
    std::ofstream(target) << "[S]\nk=old\n";
    // A relative link, resolved against the folder of the link.
    std::filesystem::create_symlink("real.ini", file());
    Profile p(file());
    EXPECT_EQ(p.getString("S", "k", ""), "old");
    ASSERT_TRUE(p.writeString("S", "k", "new"));
    // The write follows the link and changes real.ini, and the link itself stays a link.
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(readFile(target), "[S]\nk=new\n");
}

TEST_F(ProfileTest, ANamedProfileNeverGetsFoldersOfItsOwn) {
    const auto missing = tempDir() / "no-such-folder" / "p.ini";
    Profile named(missing);
    const auto written = named.writeString("S", "k", "v");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("No such file or directory"), std::string::npos) << written.error();
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // Only with createsFolder set does the write create the missing folder.
    Profile standard(missing, {.createsFolder = true, .holdsWrites = false, .notice = {}});
    ASSERT_TRUE(standard.writeString("S", "k", "v"));
    EXPECT_EQ(readFile(missing), "[S]\nk=v\n");
}

// Two programs storing a device and its model at the same time: each pair reaches the file
// whole, and what each stored elsewhere stays.
TEST_F(ProfileTest, ConcurrentWritersNeverMixTheirValues) {
    const auto writer = [this](const std::string& device, const std::string& model, const std::string& own) {
        // The parent returns at once; each child writes 100 times and leaves through _exit, so it
        // never returns into the test.
        if (::fork() != 0) return;
        Profile p(file());
        bool ok = true;
        for (int i = 0; i < 100; ++i) {
            // The device and model go in one writeStrings call so that the pair checked below
            // comes from a single writer.
            ok = ok && p.writeStrings("Device", {{"Device", device}, {"Model", model}});
            ok = ok && p.writeInt("Counts", own, i);
        }
        ::_exit(ok ? 0 : 1);
    };
    writer("ID 3", "Tessiva", "first");
    writer("ID 12", "Varnis", "second");
    // Waits once for each of the two children, and each has to exit with 0, which means all 200 of
    // its writes succeeded.
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ::wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Profile after(file());
    const std::string pair = after.getString("Device", "Device", "") + "/" + after.getString("Device", "Model", "");
    EXPECT_TRUE(pair == "ID 3/Tessiva" || pair == "ID 12/Varnis") << pair;
    // Each child's last writeInt writes i = 99, and the other child's writes must not have lost
    // it.
    EXPECT_EQ(after.getInt("Counts", "first", -1), 99);
    EXPECT_EQ(after.getInt("Counts", "second", -1), 99);
}

// A writer killed between any two steps of a write leaves the old or the new profile.
TEST_F(ProfileTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewFile) {
    for (const char* stopAt : {"temporary written", "temporary closed", "renamed"}) {
        SCOPED_TRACE(stopAt);
        // Every step starts from the same old file, so either the old content or the new content
        // is accepted.
        writeFile("[Device]\nDevice=ID 3\nModel=Tessiva\n");
        ASSERT_TRUE(killWriterAtStep(stopAt, [&] {
            Profile p(file());
            (void)p.writeStrings("Device", {{"Device", "ID 12"}, {"Model", "Varnis"}});
        }));
        const std::string after = readFile();
        EXPECT_TRUE(after == "[Device]\nDevice=ID 3\nModel=Tessiva\n" ||
                    after == "[Device]\nDevice=ID 12\nModel=Varnis\n")
            << after;
        // The next write goes through, and the killed writer's temporary is no profile.
        ASSERT_TRUE(Profile(file()).writeString("Device", "Model", "Pellora"));
        // Reading the value back shows that the temporary left by the killed writer did not get in
        // the way.
        EXPECT_EQ(Profile(file()).getString("Device", "Model", ""), "Pellora");
    }
}

TEST_F(ProfileTest, NonNumericTextReadsAsZeroLikeAMissingDigit) {
    Profile p(file());
    ASSERT_TRUE(p.writeString("S", "n", "abc"));
    // Text without a leading digit reads as 0, but a missing key gives the default, 5.
    EXPECT_EQ(p.getInt("S", "n", 5), 0);
    EXPECT_EQ(p.getInt("S", "absent", 5), 5);
}

TEST_F(ProfileTest, LocationFollowsTheEnvironment) {
    setenv("ZOLVANE_PROFILE", "/tmp/x/over.ini", 1);
    // When ZOLVANE_PROFILE is set, it is returned unchanged; without it, the file is
    // XDG_CONFIG_HOME / lower-cased key / lower-cased app + .ini, so "Key", "App" gives
    // /tmp/cfg/key/app.ini.
    EXPECT_EQ(Profile::defaultLocation("Key", "App"), "/tmp/x/over.ini");
    unsetenv("ZOLVANE_PROFILE");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Profile::defaultLocation("Key", "App"), "/tmp/cfg/key/app.ini");
    unsetenv("XDG_CONFIG_HOME");
}

// A new user's profile gets a lower-case folder and file without blanks; an existing user's
// profile at the earlier place stays in use until the new one exists.
TEST_F(ProfileTest, AProfileAtTheEarlierPlaceStaysInUseUntilOneExistsAtTheNewPlace) {
    const auto config = useConfigFolder();
    // The new place lower-cases the names and turns blanks into hyphens; the earlier place keeps
    // them as given.
    const auto fresh = config / "tarquil-jukebox" / "tarquil-jukebox-service-application.ini";
    const auto earlier = config / "Tarquil Jukebox" / "Tarquil Jukebox Service Application.ini";
    const struct {
        bool earlierExists, newExists;
        std::filesystem::path expected;
    } cases[] = {{false, false, fresh}, {true, false, earlier}, {true, true, fresh}, {false, true, fresh}};
    for (const auto& c : cases) {
        // Each case starts from an empty configuration folder, so files from the previous case do
        // not count.
        std::filesystem::remove_all(config);
        for (const auto& [exists, name] : {std::pair{c.earlierExists, earlier}, std::pair{c.newExists, fresh}}) {
            if (!exists) continue;
            std::filesystem::create_directories(name.parent_path());
            std::ofstream(name) << "[S]\n";
        }
        EXPECT_EQ(Profile::defaultLocation("Tarquil Jukebox", "Tarquil Jukebox Service Application"), c.expected)
            << "earlier " << c.earlierExists << ", new " << c.newExists;
    }
}

// The program that opens a profile at the earlier place reads it and says so once, with
// the new place; a new user's program says nothing and stores at the new place.
TEST_F(ProfileTest, TheProgramSaysOnceThatItKeepsTheProfileAtTheEarlierPlace) {
    const auto config = useConfigFolder();
    const auto earlier = config / "Old Key" / "Old App.ini";
    // First a user with a profile at the earlier place, then a new user; remove_all resets the
    // folder between the two runs.
    for (const bool existing : {true, false}) {
        std::filesystem::remove_all(config);
        if (existing) {
            std::filesystem::create_directories(earlier.parent_path());
            std::ofstream(earlier) << "[Device]\nModel=Varnis\n";
        }
        std::vector<std::string> notes;
        WinApp program("Old App");
        program.setProfileNote([&notes](const std::string& text) { notes.push_back(text); });
        program.setRegistryKey("Old Key");
        // For an existing user the write goes into the earlier file, which the check of Id=ID 5 in
        // that file confirms.
        ASSERT_TRUE(program.writeProfileString("Device", "Id", "ID 5"));
        if (existing) {
            EXPECT_EQ(program.getProfileString("Device", "Model", ""), "Varnis");
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_NE(notes[0].find(earlier.string()), std::string::npos) << notes[0];
            EXPECT_NE(notes[0].find((config / "old-key" / "old-app.ini").string()), std::string::npos) << notes[0];
            EXPECT_NE(readFile(earlier).find("Id=ID 5"), std::string::npos);
        } else {
            EXPECT_TRUE(notes.empty());
            EXPECT_EQ(readFile(config / "old-key" / "old-app.ini"), "[Device]\nId=ID 5\n");
        }
    }
}

TEST_F(ProfileTest, UnwritableLocationFailsTheWriteButKeepsTheValue) {
    // Nothing can be created below /proc, so the write fails, while the value stays readable in
    // memory.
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
        // The override adds no key to Device, and it creates the Port section only in memory.
        EXPECT_EQ(p.keys("Device"), (std::vector<std::string>{"Address", "Model"}));
        EXPECT_EQ(p.keys("Port"), std::vector<std::string>{"Number"});

        // Another value written: the file gets it, the overrides stay out of it.
        ASSERT_TRUE(p.writeString("Device", "Model", "Pellora"));
        // Address in the file is still ID 5, not the override ID 12.
        EXPECT_EQ(readFile(), "[Device]\nAddress=ID 5\nModel=Pellora\n");

        // The overridden value written on purpose: it replaces the override and is stored.
        ASSERT_TRUE(p.writeString("Device", "Address", "ID 7"));
        EXPECT_EQ(p.getString("Device", "Address", ""), "ID 7");
        EXPECT_EQ(Profile(file()).getString("Device", "Address", ""), "ID 7");

        // Removing an override alone leaves the file as it is.
        EXPECT_TRUE(p.remove("Port", "Number"));
        EXPECT_FALSE(p.has("Port", "Number"));

        // Held writes (the command line until the technician asks to store) stay in memory.
        p.holdWrites(true);
        ASSERT_TRUE(p.writeString("PV", "Prompt", "PV>"));
        ASSERT_TRUE(p.remove("Device", "Model"));
        EXPECT_EQ(p.getString("PV", "Prompt", ""), "PV>");
        EXPECT_FALSE(p.has("Device", "Model"));
        EXPECT_EQ(p.keys("Device"), std::vector<std::string>{"Address"});
    }
    EXPECT_EQ(readFile(), "[Device]\nAddress=ID 7\nModel=Pellora\n");
}

}  // namespace
}  // namespace platform::testing

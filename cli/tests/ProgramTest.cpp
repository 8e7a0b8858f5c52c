// zolvane-cli as a user runs it: help, refused command lines, a port that cannot be opened,
// the profile it reads and writes, and one full scan over jukebox-sim's pseudo-terminal.
// HOME, XDG_CONFIG_HOME and ZOLVANE_PROFILE point into a temporary folder, so no real
// profile is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ChildProcess.h"
#include "platform/ResourceModule.h"

namespace cli::testing {
namespace {

using namespace std::chrono_literals;

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() / ("zolvane-cli-test-" + std::to_string(random()));
        std::filesystem::create_directories(dir_);
    }
    ~ProgramTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs zolvane-cli with `args` to its end.
    int run(std::vector<std::string> args, std::chrono::milliseconds bound = 30s) {
        args.insert(args.begin(), ZOLVANE_CLI_PATH);
        ChildProcess cli(args, environment());
        EXPECT_TRUE(cli.started());
        const int status = cli.finish(bound);
        out = cli.out();
        err = cli.err();
        return status;
    }

    std::map<std::string, std::string> environment() const {
        return {{"HOME", dir_.string()},
                {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                {"ZOLVANE_PROFILE", profilePath().string()}};
    }
    std::filesystem::path dir() const { return dir_; }
    std::filesystem::path profilePath() const { return dir_ / "profile.ini"; }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string moduleString(std::uint32_t id) {
        static const auto module = platform::ResourceModule::open(TOSQUEL_MODULE);
        return module ? module->string(id) : std::string();
    }

    std::string out;
    std::string err;

private:
    std::filesystem::path dir_;
};

TEST_F(ProgramTest, HelpListsTheCommandsAndOptions) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.find("\n  detect "), std::string::npos) << out;
    EXPECT_NE(out.find("\n  events "), std::string::npos) << out;
    for (const char* option : {"--save N", "--json ", "--clear WHAT", "--port PORT", "--device DEVICE", "--model MODEL",
                               "--profile FILE", "--trace FILE", "--yes"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(err, "");
}

TEST_F(ProgramTest, UnusableCommandLinesExitWith2BeforeAnythingStarts) {
    const std::vector<std::vector<std::string>> lines = {
        {}, {"frobnicate"}, {"detect", "--model", "Zolvane"}, {"detect", "--save"}, {"--port", "COM9", "detect"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.empty() ? "(empty)" : line.front());
        EXPECT_EQ(run(line), 2);
        EXPECT_EQ(err.rfind("zolvane-cli: ", 0), 0u) << err;
        EXPECT_TRUE(err.ends_with("\nTry 'zolvane-cli --help'.\n")) << err;
        EXPECT_EQ(out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

TEST_F(ProgramTest, PortThatCannotBeOpenedPrintsTheBoxTextAndExitsWith1) {
    const std::string port = (dir() / "no-such-tty").string();
    EXPECT_EQ(run({"--port", port, "detect"}), 1);
    ASSERT_FALSE(moduleString(31303).empty());
    EXPECT_EQ(err.rfind(moduleString(2) + ": " + moduleString(31303), 0), 0u) << err;
    EXPECT_NE(err.find(port), std::string::npos) << err;
    EXPECT_EQ(out, "");
    // The profile was read and its first-start values written; the run's port was not.
    EXPECT_TRUE(std::filesystem::exists(profilePath()));
    EXPECT_EQ(readFile(profilePath()).find("no-such-tty"), std::string::npos);
}

TEST_F(ProgramTest, ProfileOptionNamesTheFileUsed) {
    const auto other = dir() / "other" / "service.ini";
    EXPECT_EQ(run({"--profile", other.string(), "--port", (dir() / "no-such-tty").string(), "detect"}), 1);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

TEST_F(ProgramTest, DetectOverJukeboxSimsTerminalListsTheThreeControllers) {
    const std::string link = (dir() / "jb").string();
    ChildProcess sim(
        {JUKEBOX_SIM_PATH, "--link", link, "controller:3:halvex", "controller:7:jostra", "controller:12:irlend"}, {});
    ASSERT_TRUE(sim.started());
    ASSERT_FALSE(sim.readLine(10s).empty()) << "jukebox-sim printed no terminal path";

    // Sixteen ids, two silent requests for most, each one or two seconds.
    EXPECT_EQ(run({"--port", link, "detect"}, 180s), 0) << err;
    EXPECT_EQ(out,
              "ID 03: Halvex: HALVEX V2.07 #03\n"
              "ID 07: Jostra: JOSTRA V1.02 #07\n"
              "ID 12: Irlend: IRLEND V3.14 #12\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(readFile(profilePath()).find("jb"), std::string::npos);
}

TEST_F(ProgramTest, EventsOverJukeboxSimsTerminalPrintTheClipboardTextAndTraceTheReplies) {
    const std::string link = (dir() / "jb").string();
    ChildProcess sim({JUKEBOX_SIM_PATH, "--link", link, "controller:5:jostra"}, {});
    ASSERT_TRUE(sim.started());
    ASSERT_FALSE(sim.readLine(10s).empty()) << "jukebox-sim printed no terminal path";

    const std::string trace = (dir() / "trace.txt").string();
    EXPECT_EQ(run({"--port", link, "--device", "ID 5", "--model", "Pellora", "--trace", trace, "events"}), 0) << err;
    EXPECT_EQ(out.rfind("Trace Buffer:\n009:0101\n008:2001 : 12.05\n007:3003 : DA\n", 0), 0u) << out;
    EXPECT_NE(out.find("\n004:3009 : D3 <-> 12.05\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("Group 6xx (Lift) Event Counters:\n0601 : 00033\n0602 : 00001\n")) << out;
    EXPECT_EQ(err, "");
    // The first row: the reply to the gate value's request, "@00" with status 00 and 0001.
    const std::string rows = readFile(trace);
    EXPECT_EQ(rows.rfind("     1  85 40 30 30 30 30 30 31  .@000001\n", 0), 0u) << rows;
}

}  // namespace
}  // namespace cli::testing

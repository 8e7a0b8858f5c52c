// zolvane-cli as a user runs it: help, refused command lines, a port that cannot be opened,
// the profile it reads and writes, and one full scan over jukebox-sim's pseudo-terminal.
// HOME, XDG_CONFIG_HOME and ZOLVANE_PROFILE point into a temporary folder, so no real
// profile is touched. jukebox-sim runs unpaced (--baud 0): these runs are about the
// program, not the line's speed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ChildProcess.h"

#include <csignal>
#include "platform/ResourceModule.h"
#include "platform/testing/TempFolder.h"

namespace cli::testing {
namespace {

using namespace std::chrono_literals;

std::size_t occurrences(const std::string& in, const std::string& text) {
    std::size_t count = 0;
    for (auto at = in.find(text); at != std::string::npos; at = in.find(text, at + text.size())) ++count;
    return count;
}

// jukebox-sim serving `devices` unpaced on a terminal it links at `link`; `options` stand
// in front of the link.
class JukeboxSim : public ChildProcess {
public:
    JukeboxSim(const std::string& link, const std::vector<std::string>& devices,
               const std::vector<std::string>& options = {})
        : ChildProcess(arguments(link, devices, options), {}) {}

    // Waits for the terminal's path on its output; false when it printed none.
    bool printedTerminal() { return started() && !readLine(10s).empty(); }

private:
    static std::vector<std::string> arguments(const std::string& link, const std::vector<std::string>& devices,
                                              const std::vector<std::string>& options) {
        std::vector<std::string> args{JUKEBOX_SIM_PATH, "--baud", "0"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--link", link});
        args.insert(args.end(), devices.begin(), devices.end());
        return args;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    // Runs zolvane-cli with `args` to its end.
    // `asProgram` false: args[0] is the program to start (a shell that starts it).
    int run(std::vector<std::string> args, std::chrono::milliseconds bound = 30s, bool asProgram = true) {
        if (asProgram) args.insert(args.begin(), ZOLVANE_CLI_PATH);
        ChildProcess cli(args, environment());
        EXPECT_TRUE(cli.started());
        const int status = cli.finish(bound);
        out = cli.out();
        err = cli.err();
        return status;
    }

    std::map<std::string, std::string> environment() const {
        return {{"HOME", dir().string()},
                {"XDG_CONFIG_HOME", (dir() / "config").string()},
                {"ZOLVANE_PROFILE", profilePath().string()}};
    }
    std::filesystem::path dir() const { return dir_.path(); }
    std::filesystem::path profilePath() const { return dir() / "profile.ini"; }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string moduleString(std::uint32_t id) {
        static const auto module = platform::ResourceModule::open(TOSQUEL_MODULE);
        return module ? module->string(id) : std::string();
    }

    // Standard error without the note that names the port, device and model, which every
    // run that talks to a device writes first.
    static std::string withoutTarget(const std::string& text) {
        if (!text.starts_with("zolvane-cli: port ")) return text;
        const auto end = text.find('\n');
        return end == std::string::npos ? std::string() : text.substr(end + 1);
    }

    std::string out;
    std::string err;

private:
    platform::testing::TempFolder dir_{"zolvane-cli-test"};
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

// Every command whose options list --json has its form under "JSON output", one indented
// block below the command's name.
TEST_F(ProgramTest, HelpGivesTheJsonFormOfEveryCommandThatTakesJson) {
    ASSERT_EQ(run({"--help"}), 0);
    const auto commandsAt = out.find("\nCommands:\n");
    const auto optionsAt = out.find("\nOptions", commandsAt);
    const auto jsonAt = out.find("\nJSON output (--json):\n", optionsAt);
    ASSERT_NE(jsonAt, std::string::npos) << out;
    std::istringstream commandLines(out.substr(commandsAt, optionsAt - commandsAt));
    std::vector<std::string> takingJson;
    std::string command;
    for (std::string line; std::getline(commandLines, line);) {
        if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ')
            command = line.substr(2, line.find(' ', 2) - 2);
        if (line.starts_with("      --json ")) takingJson.push_back(command);
    }
    EXPECT_EQ(takingJson, (std::vector<std::string>{"detect", "selftest", "reference", "download", "fram",
                                                    "reset-passwords", "events", "ports"}));
    for (const std::string& name : takingJson) {
        const auto at = out.find("\n  " + name + ":\n    ", jsonAt);
        ASSERT_NE(at, std::string::npos) << name;
        const auto formAt = at + name.size() + 5;  // past "\n  NAME:\n"
        const std::string firstLine = out.substr(formAt, out.find('\n', formAt) - formAt);
        EXPECT_NE(firstLine.find("{\""), std::string::npos) << name << ": " << firstLine;
    }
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

TEST_F(ProgramTest, PortThatCannotBeOpenedPrintsTheBoxTextAndExitsWith5) {
    const std::string port = (dir() / "no-such-tty").string();
    EXPECT_EQ(run({"--port", port, "detect"}), 5);
    ASSERT_FALSE(moduleString(31303).empty());
    EXPECT_EQ(err.rfind("zolvane-cli: port " + port + " (COM1), scanning device IDs 0 to 15\n", 0), 0u) << err;
    EXPECT_EQ(withoutTarget(err).rfind(moduleString(2) + ": " + moduleString(31303), 0), 0u) << err;
    EXPECT_NE(err.find(port), std::string::npos) << err;
    // The box names the desktop program's menu; the terminal gets the option as well.
    EXPECT_NE(err.find("\n[on the command line: --port PORT does what Settings > Interface does]"), std::string::npos)
        << err;
    EXPECT_EQ(out, "");
    // Only detect --save writes the profile: not the first-start values, not the run's port.
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

TEST_F(ProgramTest, ProfileOptionNamesTheFileUsedAndNeverGetsFoldersOrChangesWithoutSave) {
    const std::string noPort = (dir() / "no-such-tty").string();
    const auto inMissingFolder = dir() / "other" / "service.ini";
    EXPECT_EQ(run({"--profile", inMissingFolder.string(), "--port", noPort, "detect"}), 5);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(profilePath()));

    // A damaged profile with the technician's notes stays as it is, byte for byte.
    const auto own = dir() / "service.ini";
    const std::string text = "; bench 3\n[Ports]\nCOM1 = " + noPort + "\nbroken line\n[Unknown]\nx=1\n";
    std::ofstream(own) << text;
    EXPECT_EQ(run({"--profile", own.string(), "detect"}), 5);
    EXPECT_EQ(readFile(own), text);
    EXPECT_FALSE(std::filesystem::exists(own.string() + ".damaged"));
}

// detect --save checks where it will write before the scan, not after it.
TEST_F(ProgramTest, DetectSaveIntoAMissingFolderIsRefusedBeforeTheScan) {
    const auto missing = dir() / "no-such-folder" / "service.ini";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run({"--profile", missing.string(), "--port", "sim:controller:3:halvex", "detect", "--save", "1"}), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(withoutTarget(err), "zolvane-cli: --save: the profile " + missing.string() +
                                      " cannot be written: the folder " + missing.parent_path().string() +
                                      " does not exist; create it first; nothing was scanned\n");
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// A download that waits for a boot loader that never comes: Ctrl+C and SIGTERM end it with
// 130, as every other command, saying that nothing was sent.
TEST_F(ProgramTest, InterruptedDownloadExitsWith130) {
    const std::string images = SAMPLE_IMAGES;
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ChildProcess cli(
            {ZOLVANE_CLI_PATH, "--port", "sim:controller:3:halvex", "--device", "ID 3", "--model", "Varnis", "download",
             "controller", images + "/controller-1.hex", images + "/controller-2.hex"},
            environment());
        ASSERT_TRUE(cli.waitForError("waiting for the boot loader", 20s)) << cli.err();
        cli.signal(signal);
        EXPECT_EQ(cli.finish(20s), 130) << cli.err();
        EXPECT_EQ(cli.err().rfind("zolvane-cli: port sim:controller:3:halvex (COM1), device ID 3, model Varnis\n", 0),
                  0u)
            << cli.err();
        EXPECT_NE(cli.err().find("the download stopped before any image was sent"), std::string::npos) << cli.err();
    }
}

// --json: the outcome as one JSON object on standard output, the phases and the progress
// as JSON lines on standard error; -q leaves only the outcome.
TEST_F(ProgramTest, DownloadJsonGivesTheOutcomeAndJsonLinesOfProgress) {
    const std::string image = std::string(SAMPLE_IMAGES) + "/pv.hex";
    EXPECT_EQ(run({"--port", "sim:", "--json", "download", "pv", image}), 0) << err;
    EXPECT_EQ(out, "{\"download\":{\"target\":\"pv\",\"files\":[\"" + image +
                       "\"],\"completed\":true,\"lastPhase\":\"done\",\"image\":1,\"sent\":" +
                       std::to_string(std::filesystem::file_size(image)) +
                       ",\"total\":" + std::to_string(std::filesystem::file_size(image)) + "}}\n");
    std::istringstream lines(withoutTarget(err));
    std::size_t phases = 0;
    std::size_t steps = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"phase\":{\"name\":", 0) == 0) ++phases;
        if (line.rfind("{\"progress\":{\"label\":", 0) == 0) ++steps;
    }
    EXPECT_GE(phases, 3u) << err;
    EXPECT_GE(steps, 2u) << err;

    EXPECT_EQ(run({"--port", "sim:", "-q", "--json", "download", "pv", image}), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("\"completed\":true"), std::string::npos) << out;
}

TEST_F(ProgramTest, VersionOfBothProgramsOnTheTerminal) {
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.rfind("zolvane-cli ", 0), 0u) << out;
    ChildProcess sim({JUKEBOX_SIM_PATH, "--version"}, {});
    EXPECT_EQ(sim.finish(10s), 0);
    EXPECT_EQ(sim.out().rfind("jukebox-sim ", 0), 0u) << sim.out();
}

#ifdef ZOLVANE_PATH
// The desktop program on a terminal: its options, and a clear word without a display.
TEST_F(ProgramTest, DesktopProgramAnswersHelpAndVersionAndSaysWhenThereIsNoDisplay) {
    ChildProcess help({ZOLVANE_PATH, "--help"}, {{"DISPLAY", ""}});
    EXPECT_EQ(help.finish(10s), 0);
    EXPECT_NE(help.out().find("--version"), std::string::npos) << help.out();
    EXPECT_NE(help.out().find("profile"), std::string::npos) << help.out();
    ChildProcess version({ZOLVANE_PATH, "--version"}, {{"DISPLAY", ""}});
    EXPECT_EQ(version.finish(10s), 0);
    EXPECT_EQ(version.out().rfind("zolvane ", 0), 0u) << version.out();
    ChildProcess noDisplay({ZOLVANE_PATH}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
    EXPECT_EQ(noDisplay.finish(10s), 1);
    EXPECT_EQ(noDisplay.err().rfind("zolvane: no display: the desktop program needs one.", 0), 0u) << noDisplay.err();
    EXPECT_NE(noDisplay.err().find("xvfb-run -a zolvane"), std::string::npos) << noDisplay.err();
}

// A mistyped option must not start the program on the profile the technician did not mean.
TEST_F(ProgramTest, DesktopProgramRefusesWhatItDoesNotKnowBeforeStarting) {
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--bogus"}, "zolvane: unknown option '--bogus'\nTry 'zolvane --help'.\n"},
        {{"--profile"}, "zolvane: --profile needs a FILE\nTry 'zolvane --help'.\n"},
        {{"--profile="}, "zolvane: --profile needs a FILE\nTry 'zolvane --help'.\n"},
        {{"--profile", (dir() / "p.ini").string(), "--port"},
         "zolvane: unknown option '--port'\nTry 'zolvane --help'.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{ZOLVANE_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess zolvane(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        EXPECT_EQ(zolvane.finish(10s), 2) << c.args[0];
        EXPECT_EQ(zolvane.err(), c.said);
    }
    EXPECT_FALSE(std::filesystem::exists(dir() / "p.ini"));
}
#endif

TEST_F(ProgramTest, DetectOverJukeboxSimsTerminalListsTheThreeControllers) {
    const std::string link = (dir() / "jb").string();
    JukeboxSim sim(link, {"controller:3:halvex", "controller:7:jostra", "controller:12:irlend"});
    ASSERT_TRUE(sim.printedTerminal());

    // Sixteen ids, two silent requests for most, each exactly a second.
    EXPECT_EQ(run({"--port", link, "detect"}, 180s), 0) << err;
    EXPECT_EQ(out,
              "ID 03: Halvex: HALVEX V2.07 #03\n"
              "ID 07: Jostra: JOSTRA V1.02 #07\n"
              "ID 12: Irlend: IRLEND V3.14 #12\n");
    EXPECT_EQ(err, "zolvane-cli: port " + link + " (COM1), scanning device IDs 0 to 15\n");
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

// Ctrl+C once the first controller is printed: it stays printed, the scan ends at once,
// the port is given back, and the exit status is 130.
TEST_F(ProgramTest, CtrlCEndsTheScanCleanlyWithWhatWasFound) {
    const std::string link = (dir() / "jb").string();
    JukeboxSim sim(link, {"controller:1:halvex", "controller:12:irlend"});
    ASSERT_TRUE(sim.printedTerminal());
    ChildProcess cli({ZOLVANE_CLI_PATH, "--port", link, "detect", "--save", "1"}, environment());
    EXPECT_EQ(cli.readLine(60s), "ID 01: Halvex: HALVEX V2.07 #01");
    cli.signal(SIGINT);
    EXPECT_EQ(cli.finish(20s), 130) << cli.err();
    EXPECT_EQ(cli.out(), "ID 01: Halvex: HALVEX V2.07 #01\n");
    EXPECT_EQ(withoutTarget(cli.err()), "zolvane-cli: interrupted; the function was cancelled\n");
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

// Each download against the boot devices of the built-in simulated line, with the
// project's sample images: the phases on standard error, the device's word at the end.
TEST_F(ProgramTest, DownloadsEndWith0OnlyWhenTheDeviceConfirmedTheEnd) {
    const std::string images = SAMPLE_IMAGES;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* printed;
    };
    const Case cases[] = {
        {{"controller", images + "/controller-1.hex", images + "/controller-2.hex"},
         0,
         "done: the controller confirmed the end"},
        {{"netboard", images + "/netboard-1.hex", images + "/netboard-2.hex"},
         0,
         "done: the network board confirmed the end"},
        {{"pv", images + "/pv.hex"}, 0, "done: the PV module confirmed the end"},
        {{"pv", images + "/pv-damaged.hex"}, 1, "the PV module is in its boot monitor without complete firmware"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args{"--port", "sim:", "download"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), c.status) << err;
        EXPECT_NE(err.find(c.printed), std::string::npos) << err;
    }
}

// Per family: print the set, change two entries with set, see the change, restore the
// printed lines and see the set as it was.
TEST_F(ProgramTest, ReferenceSetRoundTripsThroughJukeboxSimForEachModelFamily) {
    const std::string link = (dir() / "jb").string();
    JukeboxSim sim(link, {"controller:3:halvex", "controller:7:jostra", "controller:12:irlend"});
    ASSERT_TRUE(sim.printedTerminal());

    for (const auto& [device, model] : {std::pair{"ID 3", "Varnis"}, {"ID 7", "Pellora"}, {"ID 12", "Tessiva"}}) {
        SCOPED_TRACE(model);
        const std::vector<std::string> base{"--port", link, "--device", device, "--model", model};
        const auto with = [&](std::vector<std::string> more) {
            std::vector<std::string> args = base;
            args.insert(args.end(), more.begin(), more.end());
            return args;
        };
        ASSERT_EQ(run(with({"reference"})), 0) << err;
        const std::string original = out;
        EXPECT_NE(original.find("\nvalue2="), std::string::npos) << original;

        EXPECT_EQ(run(with({"reference", "set", "offset1=-5", "value1=65535"})), 4);  // no --yes: declined
        EXPECT_EQ(run(with({"reference"})), 0);
        EXPECT_EQ(out, original);

        EXPECT_EQ(run(with({"--yes", "reference", "set", "offset1=-5", "value1=65535"})), 0) << err;
        EXPECT_EQ(run(with({"reference"})), 0);
        EXPECT_NE(out.find("\noffset1=-5 "), std::string::npos) << out;
        EXPECT_NE(out.find("\nvalue1=65535 "), std::string::npos) << out;

        // Each line: the entry as "set" takes it back, then the dialog's label.
        std::vector<std::string> restore = with({"--yes", "reference", "set"});
        std::istringstream lines(original);
        for (std::string line; std::getline(lines, line);) restore.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(run(restore), 0) << err;
        EXPECT_EQ(run(with({"reference"})), 0);
        EXPECT_EQ(out, original);
    }
}

TEST_F(ProgramTest, FramLoadThenSaveOverJukeboxSimsTerminalGivesBackTheImage) {
    const std::string link = (dir() / "jb").string();
    JukeboxSim sim(link, {"controller:5:halvex:fram=2048"});
    ASSERT_TRUE(sim.printedTerminal());

    std::string image(2048, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>((i * 13 + 7) & 0xFF);
    const auto in = dir() / "in.fram";
    std::ofstream(in, std::ios::binary) << image;
    const std::vector<std::string> device = {"--port", link, "--device", "ID 5", "--model", "Varnis"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin(), device.begin(), device.end());
        return args;
    };
    EXPECT_EQ(run(with({"fram", "load", in.string()})), 4) << err;  // declined without --yes
    EXPECT_EQ(run(with({"--yes", "fram", "load", in.string()})), 0) << err;
    const auto back = dir() / "back.fram";
    EXPECT_EQ(run(with({"fram", "save", back.string()})), 0) << err;
    EXPECT_EQ(readFile(back), image);
}

// The simulator killed in the middle of a function, on the controller line and on a
// download line: one message that names the gone port, a failed run that ends at once
// (not after a reply time-out), and the same run against a new simulator completes.
TEST_F(ProgramTest, SimulatorKilledMidFramSaveEndsTheRunAndANewSimulatorServesTheNext) {
    const std::string link = (dir() / "jb").string();
    const auto saved = dir() / "saved.fram";
    const std::vector<std::string> args = {"--port", link,   "--device", "ID 5",        "--model",
                                           "Varnis", "fram", "save",     saved.string()};
    {
        // The FRAM read (1280) is never answered: the save waits for it when the simulator goes.
        JukeboxSim sim(link, {"controller:5:halvex:fram=2048:silent@1280"}, {"--verbose"});
        ASSERT_TRUE(sim.printedTerminal());
        std::vector<std::string> cliArgs = args;
        cliArgs.insert(cliArgs.begin(), ZOLVANE_CLI_PATH);
        ChildProcess cli(cliArgs, environment());
        ASSERT_TRUE(sim.waitForError("1280", 30s)) << sim.err();
        sim.signal(SIGKILL);
        EXPECT_EQ(cli.finish(20s), 5) << cli.err();
        EXPECT_EQ(occurrences(cli.err(), "has gone: adapter unplugged?"), 1u) << cli.err();
        EXPECT_NE(cli.err().find(link), std::string::npos) << cli.err();
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
    JukeboxSim sim(link, {"controller:5:halvex:fram=2048"});
    ASSERT_TRUE(sim.printedTerminal());
    EXPECT_EQ(run(args), 0) << err;
    EXPECT_EQ(std::filesystem::file_size(saved), 2048u);
}

TEST_F(ProgramTest, SimulatorKilledMidPvDownloadEndsTheRunAndANewSimulatorServesTheNext) {
    const std::string link = (dir() / "jb").string();
    const std::vector<std::string> args = {ZOLVANE_CLI_PATH, "--port", link,
                                           "download",       "pv",     std::string(SAMPLE_IMAGES) + "/pv.hex"};
    {
        // The monitor holds the stream for 200 ms after every 512 bytes: the image takes seconds.
        JukeboxSim sim(link, {"pvmonitor:xoff=512/200"});
        ASSERT_TRUE(sim.printedTerminal());
        ChildProcess cli(args, environment());
        ASSERT_TRUE(cli.waitForError("waiting for the PV boot monitor", 20s)) << cli.err();
        sim.signal(SIGUSR1);
        ASSERT_TRUE(cli.waitForError("sending the image", 20s)) << cli.err();
        sim.signal(SIGKILL);
        EXPECT_EQ(cli.finish(20s), 5) << cli.err();
        EXPECT_EQ(occurrences(cli.err(), "has gone: adapter unplugged?"), 1u) << cli.err();
        EXPECT_NE(cli.err().find("the download stopped after"), std::string::npos) << cli.err();
    }
    JukeboxSim sim(link, {"pvmonitor"});
    ASSERT_TRUE(sim.printedTerminal());
    ChildProcess cli(args, environment());
    ASSERT_TRUE(cli.waitForError("waiting for the PV boot monitor", 20s)) << cli.err();
    sim.signal(SIGUSR1);
    EXPECT_EQ(cli.finish(60s), 0) << cli.err();
    EXPECT_NE(cli.err().find("done: the PV module confirmed the end"), std::string::npos) << cli.err();
}

TEST_F(ProgramTest, EventsOverJukeboxSimsTerminalPrintTheDescribedRowsAndTraceTheReplies) {
    const std::string link = (dir() / "jb").string();
    JukeboxSim sim(link, {"controller:5:jostra"});
    ASSERT_TRUE(sim.printedTerminal());

    const std::string trace = (dir() / "trace.txt").string();
    EXPECT_EQ(run({"--port", link, "--device", "ID 5", "--model", "Pellora", "--trace", trace, "events"}), 0) << err;
    EXPECT_EQ(out.rfind("Gate value: 0001\nTrace Buffer:\n009:0101 ", 0), 0u) << out;
    EXPECT_NE(out.find("\n007:3003 : DA "), std::string::npos) << out;
    EXPECT_NE(out.find("\n004:3009 : D3 <-> 12.05 "), std::string::npos) << out;
    EXPECT_TRUE(
        out.ends_with("Group 6xx (Lift) Event Counters:\n0601 : 00033  Lift moved to the bottom position.\n"
                      "0602 : 00001  Lift moved to the top position.\n"))
        << out;
    EXPECT_EQ(err, "zolvane-cli: port " + link + " (COM1), device ID 5, model Pellora\n");
    // The first row: the reply to the gate value's request, "@00" with status 00 and 0001.
    const std::string rows = readFile(trace);
    EXPECT_EQ(rows.rfind("     1  85 40 30 30 30 30 30 31  .@000001\n", 0), 0u) << rows;
}

// A trace is only ever written into a regular file: a FIFO (which would hang the run) and
// a device node (made here like the system's full device) are refused before anything
// runs, naming the file and why, and stay what they were.
TEST_F(ProgramTest, ATraceIntoAFifoOrADeviceIsRefusedBeforeTheRun) {
    const auto fifo = dir() / "trace.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto device = dir() / "full";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {fifo, "it is a FIFO (named pipe), not a regular file"},
        {device, "it is a device, not a regular file"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(run({"--port", "sim:controller:5:jostra", "--trace", file.string(), "selftest"}, 10s), 2);
        EXPECT_EQ(err, "zolvane-cli: --trace: cannot write " + file.string() + ": " + reason + "\n");
        EXPECT_EQ(out, "");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_character_file(device));
}

// A trace that fills the disk is reported when the run ends, and the run fails; the file
// that was there is kept. The size limit on files stands in for the full disk.
TEST_F(ProgramTest, ATraceThatCannotBeWrittenToTheEndFailsTheRunAndKeepsTheOldFile) {
    const auto trace = dir() / "trace.txt";
    std::ofstream(trace) << "yesterday's trace\n";
    const int status =
        run({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1 && exec \"$0\" \"$@\"", ZOLVANE_CLI_PATH, "--port",
             "sim:controller:5:jostra", "--device", "ID 5", "--model", "Pellora", "--trace", trace.string(), "events"},
            30s, false);
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(
        err.find("zolvane-cli: --trace: cannot write " + trace.string() + ": File too large; the trace is not saved"),
        std::string::npos)
        << err;
    EXPECT_EQ(readFile(trace), "yesterday's trace\n");
}

// Image files are opened as the download opens them before the run starts: 3000 random
// bytes are not sent to a boot loader that would only fall silent, a FIFO does not hang
// the run, and a wait of no seconds is refused.
TEST_F(ProgramTest, ADownloadOfAnImageThatIsNotTextOrNotAFileIsRefusedBeforeTheRun) {
    std::mt19937 random(3);
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const auto binary = dir() / "random.bin";
    std::ofstream(binary, std::ios::binary) << noise;
    const auto fifo = dir() / "image.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string pv = std::string(SAMPLE_IMAGES) + "/pv.hex";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"download", "pv", binary.string()}, binary.string() + " is not a text file ("},
        {{"download", "pv", fifo.string()}, "cannot read " + fifo.string() + ": it is a FIFO (named pipe)"},
        {{"download", "pv", pv, "--wait", "0"}, "--wait 0: give the seconds to wait for the device"},
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(reason);
        std::vector<std::string> line{"--port", "sim:"};
        line.insert(line.end(), args.begin(), args.end());
        EXPECT_EQ(run(line, 10s), 2);
        EXPECT_NE(err.find(reason), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace cli::testing

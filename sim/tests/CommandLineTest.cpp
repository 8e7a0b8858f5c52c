/*
 * Checks how parseSimCommandLine turns an argument list into a SimCommandLine: the flags
 * --verbose, --link, --listen, --baud and --help, plus one device description for each remaining
 * argument, built into devices whose controller options end up in a ControllerConfig. Successful
 * parses are inspected through controllerAt, which turns a parsed device back into a
 * ControllerDevice so its config can be read. Failing parses are matched only on a piece of the
 * error text, so each case names just the part of the message that identifies the problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/ControllerDevice.h"
#include "sim/SimCommandLine.h"

namespace sim {
namespace {

// Takes the views by value so a test can pass a braced list of literals; in FaultTargets the views
// point into a std::string that lives until the parse has returned.
platform::Result<SimCommandLine> parse(std::vector<std::string_view> args) { return parseSimCommandLine(args); }

// Only for devices described with controller:, because the reference dynamic_cast throws
// std::bad_cast on any other device type, and at() throws std::out_of_range past the end of the
// list.
const ControllerConfig& controllerAt(const SimCommandLine& line, std::size_t index) {
    return dynamic_cast<const ControllerDevice&>(*line.devices.at(index)).config();
}

TEST(CommandLine, DevicesWithOptions) {
    // Options follow ID:KIND, split at colons. A list after '=' names commands by their numeric
    // codes, so 1011 and 1020 give Identify and KindCode. In status=07@@01,A03 the value comes
    // before the first '@', which makes @01 and A03 Jostra letter commands. Options given without
    // a value, such as garbage and silent, get a filter whose command set is empty.
    const auto parsed = parse({"--verbose", "--link", "/tmp/jb", "controller:5:halvex:fram=2048:badcrc=1011,1020",
                               "controller:63:jostra:status=07@@01,A03:chunk=8/20:garbage",
                               "controller:0:irlend:silent:gate=0:selftest=12:delay=15:ident=UNIT #0 @X"});
    ASSERT_TRUE(parsed) << parsed.error();
    const SimCommandLine& line = *parsed;
    EXPECT_TRUE(line.verbose);
    EXPECT_EQ(line.link, "/tmp/jb");
    ASSERT_EQ(line.devices.size(), 3u);

    const ControllerConfig& halvex = controllerAt(line, 0);
    EXPECT_EQ(halvex.id, 5u);
    EXPECT_EQ(halvex.kind, ControllerKind::Halvex);
    EXPECT_EQ(halvex.framSize, 2048u);
    ASSERT_TRUE(halvex.faults.badChecksum);
    EXPECT_EQ(halvex.faults.badChecksum->only, (std::set<Command>{Command::Identify, Command::KindCode}));
    EXPECT_FALSE(halvex.faults.silent);

    const ControllerConfig& jostra = controllerAt(line, 1);
    // 0xBF is 0x80 plus the id 63.
    EXPECT_EQ(jostra.addressByte(), 0xBF);
    ASSERT_TRUE(jostra.faults.status);
    EXPECT_EQ(jostra.faults.status->status, "07");
    EXPECT_EQ(jostra.faults.status->filter.only, (std::set<Command>{Command::ReadTraceBuffer, Command::WriteOffsets}));
    ASSERT_TRUE(jostra.faults.chunks);
    EXPECT_EQ(jostra.faults.chunks->chunkBytes, 8u);
    EXPECT_EQ(jostra.faults.chunks->pause, std::chrono::milliseconds(20));
    EXPECT_TRUE(jostra.faults.chunks->filter.only.empty());
    ASSERT_TRUE(jostra.faults.garbage);
    EXPECT_TRUE(jostra.faults.garbage->only.empty());

    const ControllerConfig& irlend = controllerAt(line, 2);
    ASSERT_TRUE(irlend.faults.silent);
    EXPECT_TRUE(irlend.faults.silent->only.empty());
    EXPECT_EQ(irlend.gateValue, 0);
    EXPECT_EQ(irlend.selfTestResult, 12);
    EXPECT_EQ(irlend.faults.replyDelay, std::chrono::milliseconds(15));
    // The ident value keeps its '@', '#' and space as written and is padded with spaces to 16
    // characters: "UNIT #0 @X" has 10, so six are added.
    EXPECT_EQ(irlend.identification, "UNIT #0 @X      ");
}

TEST(CommandLine, FaultTargets) {
    struct Case {
        const char* option;
        std::set<Command> only;
        std::optional<unsigned> nth;
        std::optional<std::uint32_t> framAddress;
    };
    // Each case is a target suffix on silent, which takes no value. '@' or '=' brings in commands,
    // #N sets nth, #once reads back as nth 1, and #at=ADDR sets a FRAM address; the suffixes
    // combine in any order. fram=2048 is given so that #at=2047 lies inside the FRAM.
    const Case cases[] = {
        {"silent@1011#2", {Command::Identify}, 2, {}},
        {"silent=1011,1020#once", {Command::Identify, Command::KindCode}, 1, {}},
        {"silent#3", {}, 3, {}},
        {"silent#at=16", {}, {}, 16},
        {"silent@1281#at=2047#2", {Command::WriteFram}, 2, 2047},
        {"silent@1280,1281#once#at=0", {Command::ReadFram, Command::WriteFram}, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string description = std::string("controller:1:irlend:fram=2048:") + c.option;
        const auto parsed = parse({description});
        ASSERT_TRUE(parsed) << c.option << ": " << parsed.error();
        const CommandFilter& filter = *controllerAt(*parsed, 0).faults.silent;
        EXPECT_EQ(filter.only, c.only) << c.option;
        EXPECT_EQ(filter.nth, c.nth) << c.option;
        EXPECT_EQ(filter.framAddress, c.framAddress) << c.option;
    }

    // Every fault takes the same targets after its own value and commands.
    const auto parsed =
        parse({"controller:12:jostra:badcrc@C02#at=8:garbage=!#once:status=03@@01,C01#2:chunk=4/1@C01#at=500#1"});
    // Here garbage=! names the probe command because garbage takes no value, while status and
    // chunk take their value first and their commands after the '@'.
    ASSERT_TRUE(parsed) << parsed.error();
    const Faults& faults = controllerAt(*parsed, 0).faults;
    EXPECT_EQ(faults.badChecksum->framAddress, 8u);
    EXPECT_EQ(faults.garbage->only, std::set<Command>{Command::Probe});
    EXPECT_EQ(faults.garbage->nth, 1u);
    EXPECT_EQ(faults.status->status, "03");
    EXPECT_EQ(faults.status->filter.only, (std::set<Command>{Command::ReadTraceBuffer, Command::ReadFram}));
    EXPECT_EQ(faults.status->filter.nth, 2u);
    EXPECT_EQ(faults.chunks->chunkBytes, 4u);
    EXPECT_EQ(faults.chunks->filter.framAddress, 500u);
    EXPECT_EQ(faults.chunks->filter.nth, 1u);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    // The device here has an id above 63 and an unknown kind, yet --help still wins; -h alone also
    // succeeds, although a list without devices is otherwise refused.
    EXPECT_TRUE(parse({"controller:99:foo", "--help"})->help);
    EXPECT_TRUE(parse({"-h"})->help);
    EXPECT_NE(simUsage().find("controller:ID:KIND"), std::string::npos);
}

TEST(CommandLine, BadInputGetsAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Several cases show the order of the checks. A missing --link or --baud value is reported
    // before the missing device. A filter does not stand in for the value that status or chunk
    // needs. #at=ADDR is refused on a command that is not a FRAM read or write. With the default
    // FRAM of 512 bytes the last address is 511.
    const Case cases[] = {
        {{}, "no DEVICE given"},
        {{"--verbose"}, "no DEVICE given"},
        {{"--link"}, "--link needs a path"},
        {{"--frobnicate", "controller:1:irlend"}, "unknown option '--frobnicate'"},
        {{"printer:1:irlend"}, "unknown device type 'printer'"},
        {{"controller:1"}, "expected controller:ID:KIND"},
        {{"controller:64:irlend"}, "ID must be a number from 0 to 63"},
        {{"controller:x:irlend"}, "ID must be a number from 0 to 63"},
        {{"controller:1:tessiva"}, "KIND must be irlend, halvex or jostra"},
        {{"controller:1:irlend:fram=1024"}, "fram must be 512 or 2048"},
        {{"controller:1:irlend:fram"}, "option 'fram' needs a value"},
        {{"controller:1:irlend:status=7"}, "status must be two decimal digits"},
        {{"controller:1:irlend:chunk=0/5"}, "chunk must be BYTES/MILLISECONDS"},
        {{"controller:1:irlend:chunk=8"}, "chunk must be BYTES/MILLISECONDS"},
        {{"controller:1:irlend:random"}, "random must be SEED or SEED/PERCENT"},
        {{"controller:1:irlend:random=x"}, "random must be SEED or SEED/PERCENT"},
        {{"controller:1:irlend:random=7/0"}, "PERCENT 1 to 100"},
        {{"controller:1:irlend:random=7/101"}, "PERCENT 1 to 100"},
        {{"controller:1:irlend:random=1000000000"}, "SEED 0 to 999999999"},
        {{"controller:1:irlend:badcrc=1999"}, "unknown command '1999'"},
        {{"controller:1:jostra:badcrc=1011"}, "a jostra controller has no command '1011'"},
        {{"controller:1:irlend:silent=!"}, "a irlend controller has no command '!'"},
        {{"controller:1:irlend:ident=12345678901234567"}, "ident must have 1 to 16 characters"},
        {{"controller:1:irlend:volume=11"}, "unknown option 'volume'"},
        {{"controller:1:irlend:"}, "empty option"},
        {{"controller:1:irlend", "controller:1:jostra"}, "two devices with id 1 would answer at once"},
        {{"controller:1:irlend:silent@"}, "no command after '=' or '@'"},
        {{"controller:1:irlend:status=07@"}, "no command after '=' or '@'"},
        {{"controller:1:irlend:silent#0"}, "'#0' must be #N (N from 1 to 65535), #once or #at=ADDR"},
        {{"controller:1:irlend:silent#twice"}, "'#twice' must be #N"},
        {{"controller:1:irlend:silent@1011#"}, "'#' must be #N"},
        {{"controller:1:irlend:silent#2#3"}, "one #N or #once at most"},
        {{"controller:1:irlend:silent#once#1"}, "one #N or #once at most"},
        {{"controller:1:irlend:silent#at=1#at=2"}, "one #at=ADDR at most"},
        {{"controller:1:irlend:silent#at=x"}, "#at= needs a FRAM address from 0 to 9999"},
        {{"controller:1:irlend:silent#at=10000"}, "#at= needs a FRAM address from 0 to 9999"},
        {{"controller:1:irlend:badcrc@1011#at=16"}, "#at=ADDR hits only FRAM reads and writes, not '1011'"},
        {{"controller:1:irlend:badcrc#at=512"}, "#at=512 lies outside the FRAM of 512 bytes"},
        {{"controller:1:irlend:status#2"}, "option 'status' needs a value"},
        {{"controller:1:irlend:chunk@1011"}, "option 'chunk' needs a value"},
        {{"controller:1:irlend:status=07#x"}, "'#x' must be #N"},
        {{"--baud", "controller:1:irlend"}, "--baud needs a rate in baud"},
        {{"--baud=fast", "controller:1:irlend"}, "--baud needs a rate in baud"},
        {{"--baud"}, "--baud needs a rate in baud"},
        {{"controller:1:irlend:turnaround=x"}, "turnaround takes MS from 0 to 10000"},
        {{"netboard:turnaround=10001"}, "turnaround takes MS from 0 to 10000"},
        {{"controller:1:irlend:trace=1000"}, "trace must be a number of entries from 0 to 999"},
    };
    for (const Case& c : cases) {
        const auto line = parse(c.args);
        // ASSERT_FALSE ends the test at the first case that parses, and the streamed message names
        // which one it was.
        ASSERT_FALSE(line) << c.message;
        EXPECT_NE(line.error().find(c.message), std::string::npos) << "got: " << line.error();
    }
}

TEST(CommandLine, TheLineFollowsTheToolsSpeedUnlessBaudSaysAndEveryDeviceTakesATurnaround) {
    const auto following = parse({"controller:1:irlend:turnaround=12:fram=2048", "netboard"});
    ASSERT_TRUE(following) << following.error();
    // Without --baud the optional rate stays empty.
    EXPECT_FALSE(following->baud);
    EXPECT_EQ(following->devices.at(0)->turnaround(), std::chrono::milliseconds(12));
    EXPECT_EQ(controllerAt(*following, 0).framSize, 2048u);
    const auto full = parse({"controller:1:irlend:trace=999"});
    ASSERT_TRUE(full) << full.error();
    // trace=999 is the largest accepted size, and ControllerState::initial makes a trace of
    // exactly that many entries.
    EXPECT_EQ(ControllerState::initial(controllerAt(*full, 0)).trace.size(), 999u);
    // A device given no turnaround option returns an empty optional, which differs from
    // turnaround=0 below, an explicit zero.
    EXPECT_FALSE(following->devices.at(1)->turnaround());

    // --baud takes its rate as the next argument here and after '=' below; a rate of 0 is
    // accepted.
    const auto unpaced = parse({"--baud", "0", "pvmonitor:turnaround=0:xoff=0"});
    ASSERT_TRUE(unpaced) << unpaced.error();
    EXPECT_EQ(unpaced->baud, 0u);
    EXPECT_EQ(unpaced->devices.at(0)->turnaround(), std::chrono::milliseconds(0));
    EXPECT_EQ(parse({"--baud=19200", "bootloader:63:turnaround=5"})->baud, 19200u);
}

TEST(CommandLine, FramAddressIsCheckedAgainstTheFramSizeGivenAnywhere) {
    // The FRAM size is taken from the whole description, even when fram= comes after the #at= it
    // bounds: 2047 fits 2048 bytes, 2048 does not.
    EXPECT_TRUE(parse({"controller:1:irlend:badcrc#at=2047:fram=2048"}));
    EXPECT_FALSE(parse({"controller:1:irlend:badcrc#at=2048:fram=2048"}));
}

}  // namespace
}  // namespace sim

namespace sim {
namespace {

TEST(CommandLine, ListenTakesANetworkNameInPlaceOfTheTerminal) {
    // --listen takes a network address in place of the pseudo-terminal, and port 0 is accepted.
    const auto parsed = parse({"--listen", "rfc2217://127.0.0.1:0", "loopback"});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->listen, "rfc2217://127.0.0.1:0");

    // --listen and --link cannot be given together, and the loopback device takes no options at
    // all.
    const std::pair<std::vector<std::string_view>, const char*> refused[] = {
        {{"--listen", "loopback"}, "--listen needs rfc2217://HOST:PORT or tcp://HOST:PORT"},
        {{"--listen"}, "--listen needs rfc2217://HOST:PORT or tcp://HOST:PORT"},
        {{"--listen", "tcp://127.0.0.1:0", "--link", "/tmp/jb", "loopback"},
         "--link names the pseudo-terminal, which --listen does not make; give one of them"},
        {{"loopback:fast"}, "loopback takes no options"},
    };
    for (const auto& [args, message] : refused) {
        const auto result = parse(args);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().find(message), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace sim

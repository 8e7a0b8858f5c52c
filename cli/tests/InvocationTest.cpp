// The command line as a whole: what is refused before the program starts, with the
// message the user sees, and how the accepted settings of a run are read.
#include <gtest/gtest.h>

#include "cli/Invocation.h"

namespace cli {
namespace {

// Takes args by value so the owned strings outlive the string_view list built from them for the
// whole readInvocation call.
platform::Result<Invocation> read(std::vector<std::string> args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    return readInvocation(views);
}

// One refused command line: the words after the program name, and the exact error text
// readInvocation must return for them.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};

// Shows a failing case in gtest output as the command line a user would type rather than a dump of
// the struct; gtest finds this overload by argument-dependent lookup in this namespace.
void PrintTo(const BadLine& line, std::ostream* os) {
    *os << "zolvane-cli";
    for (const std::string& arg : line.args) *os << " " << arg;
}

class RefusedCommandLineTest : public ::testing::TestWithParam<BadLine> {};

// The error must match the message character for character, so any change of wording in
// readInvocation fails here.
TEST_P(RefusedCommandLineTest, SaysWhatIsWrong) {
    const auto invocation = read(GetParam().args);
    ASSERT_FALSE(invocation);
    EXPECT_EQ(invocation.error(), GetParam().message);
}

// Some cases worth noting: "--port=" with an empty value counts as a missing value; the 20-digit
// --save number is refused with the same text as "0" or "two"; "COM123456789012" is refused like
// COM5; "pavona" shows that the device name must be written as "Pavona"; options before the
// command still need a command.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    ::testing::Values(
        BadLine{{}, "no command given"}, BadLine{{"--port", "COM2"}, "no command given"},
        BadLine{{"scan"}, "unknown command 'scan'"}, BadLine{{"detect", "--speed", "9600"}, "unknown option --speed"},
        BadLine{{"detect", "-x"}, "unknown option -x (after -- it is taken as an argument)"},
        BadLine{{"detect", "--port"}, "--port needs a value"}, BadLine{{"detect", "--port="}, "--port needs a value"},
        BadLine{{"detect", "--port", "COM1", "--port", "COM2"}, "--port is given twice"},
        BadLine{{"detect", "extra"}, "detect takes no arguments (got 'extra')"},
        BadLine{{"detect", "--save", "0"}, "--save 0: give the number of a listed entry, 1 for the first"},
        BadLine{{"detect", "--save", "two"}, "--save two: give the number of a listed entry, 1 for the first"},
        BadLine{{"detect", "--save", "-1"}, "--save -1: give the number of a listed entry, 1 for the first"},
        BadLine{{"detect", "--save", "99999999999999999999"},
                "--save 99999999999999999999: give the number of a listed entry, 1 for the first"},
        BadLine{{"detect", "--port", "COM5"}, "--port COM5: choose COM1 to COM4, a device path or a sim: line"},
        BadLine{{"detect", "--port", "COM0"}, "--port COM0: choose COM1 to COM4, a device path or a sim: line"},
        BadLine{{"detect", "--port", "COM123456789012"},
                "--port COM123456789012: choose COM1 to COM4, a device path or a sim: line"},
        BadLine{{"detect", "--device", "5"}, "--device 5: give \"Pavona\" or \"ID n\" with n from 0 to 63"},
        BadLine{{"detect", "--device", "ID 64"}, "--device ID 64: give \"Pavona\" or \"ID n\" with n from 0 to 63"},
        BadLine{{"detect", "--device", "ID x"}, "--device ID x: give \"Pavona\" or \"ID n\" with n from 0 to 63"},
        BadLine{{"detect", "--device", "pavona"}, "--device pavona: give \"Pavona\" or \"ID n\" with n from 0 to 63"},
        BadLine{{"detect", "--model", "tessiva"}, "--model tessiva: give Tessiva, Varnis or Pellora"},
        BadLine{{"ports", "--save", "1"}, "--save does not apply to ports"},
        BadLine{{"ports", "--", "COM1"}, "ports takes no arguments (got 'COM1')"},
        BadLine{{"events", "--json=yes"}, "--json takes no value"},
        BadLine{{"events", "--save", "1"}, "--save does not apply to events"},
        BadLine{{"events", "--clear", "all"},
                "--clear all: give counters (reset the event counters) or trace (clear the trace buffer)"}));

// --help is accepted with no command at all, while "--port COM2" on its own is refused with "no
// command given".
TEST(InvocationTest, HelpNeedsNoCommand) {
    const auto invocation = read({"--help"});
    ASSERT_TRUE(invocation);
    EXPECT_TRUE(invocation->line.help);
}

// Options may come before the command and may use "--name=value". A path given to --port leaves
// comNumber at 1 and carries the path in portName. Without --device the device setting stays
// empty.
TEST(InvocationTest, OptionsStandBeforeOrAfterTheCommand) {
    const auto invocation = read({"--yes", "--port=/dev/ttyUSB1", "detect", "--save", "3", "--model", "Varnis"});
    ASSERT_TRUE(invocation) << invocation.error();
    EXPECT_EQ(invocation->command->name, "detect");
    EXPECT_TRUE(invocation->line.yes);
    EXPECT_EQ(invocation->line.value("save"), "3");
    EXPECT_EQ(invocation->settings.comNumber, 1);
    EXPECT_EQ(invocation->settings.portName, "/dev/ttyUSB1");
    EXPECT_EQ(invocation->settings.model, "Varnis");
    EXPECT_FALSE(invocation->settings.device);
}

// After "--" every word is an argument, also one that looks like an option; -q is quiet.
TEST(InvocationTest, DoubleDashEndsTheOptions) {
    // -q and --yes come before the command, and "--port" after "--" is only an argument, so
    // portName stays unset.
    const auto invocation = read({"-q", "--yes", "fram", "--", "save", "--port"});
    ASSERT_TRUE(invocation) << invocation.error();
    EXPECT_EQ(invocation->command->name, "fram");
    EXPECT_EQ(invocation->line.arguments, (std::vector<std::string>{"save", "--port"}));
    EXPECT_TRUE(invocation->line.quiet);
    EXPECT_FALSE(invocation->settings.portName);
    // The "--" rule holds here too: the trailing "-" becomes a second FILE for fram save, and the
    // command's own argument check refuses it, naming that word.
    EXPECT_EQ(read({"fram", "--", "save", "--port", "-"}).error(), "fram save takes one FILE (got '-')");
    EXPECT_TRUE(read({"--quiet", "detect"})->line.quiet);
    EXPECT_FALSE(read({"detect"})->line.quiet);
}

// Expected port settings: COM1 to COM4, in any letter case, give their number and no name. Any
// other value is kept as portName with comNumber 1; for example "COMPORT" is not read as a COM
// number.
struct PortCase {
    const char* port;
    int comNumber;
    std::optional<std::string> portName;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << "--port " << c.port; }

class PortSettingTest : public ::testing::TestWithParam<PortCase> {};

// Both fields are checked, so a COM name that also left a portName behind, or a path that changed
// comNumber, fails.
TEST_P(PortSettingTest, ComNumberOrPathForCom1) {
    const auto invocation = read({"detect", "--port", GetParam().port});
    ASSERT_TRUE(invocation) << invocation.error();
    EXPECT_EQ(invocation->settings.comNumber, GetParam().comNumber);
    EXPECT_EQ(invocation->settings.portName, GetParam().portName);
}

INSTANTIATE_TEST_SUITE_P(Ports, PortSettingTest,
                         ::testing::Values(PortCase{"COM4", 4, std::nullopt}, PortCase{"com2", 2, std::nullopt},
                                           PortCase{"/tmp/jb", 1, "/tmp/jb"}, PortCase{"sim:", 1, "sim:"},
                                           PortCase{"COMPORT", 1, "COMPORT"}));

// The number after "ID" is read as a value and written back without leading zeros ("ID 05" becomes
// "ID 5"). "Pavona" passes unchanged.
TEST(InvocationTest, DeviceIdIsWrittenAsTheParameterDialogWritesIt) {
    EXPECT_EQ(read({"detect", "--device", "ID 05"})->settings.device, "ID 5");
    EXPECT_EQ(read({"detect", "--device", "ID 63"})->settings.device, "ID 63");
    EXPECT_EQ(read({"detect", "--device", "Pavona"})->settings.device, "Pavona");
}

}  // namespace
}  // namespace cli

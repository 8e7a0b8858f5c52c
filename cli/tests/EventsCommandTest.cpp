// The events command against simulated controllers on the manual clock: the clipboard
// text and the JSON object it prints, the confirmed commands with --clear and --yes, and
// how a failed request ends the run. Also the lines of the --trace log.
#include <sstream>

#include <nlohmann/json.hpp>

#include "CommandTest.h"
#include "cli/ExitCodes.h"
#include "cli/TraceLog.h"
#include "functions/testing/ReplyRewrite.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/FunctionIds.h"
#include "sim/ControllerDescription.h"

namespace cli {
namespace {

using Texts = std::vector<std::string>;

// Fixture that runs events against controller ID 5 named as model Tessiva. Its extra helper
// installs a reply rewrite so controller 5's gate-value reply cannot be read.
class EventsCommandTest : public testing::CommandTest {
protected:
    // Runs "events" with `args` for the controller with id 5 (Tessiva), as zolvane-cli
    // does after start-up.
    int events(std::vector<std::string> args) {
        // The command, device and model are put in front so each test passes only the options it
        // checks.
        args.insert(args.begin(), {"events", "--device", "ID 5", "--model", "Tessiva"});
        return runCommand(args);
    }

    // Controller 5 answers the gate value with letters.
    void addControllerWithUnreadableGate() {
        // The "\x85" and "123500" literals are split because a hex escape would otherwise swallow
        // the following digits. The rewrite replaces the answer to that request with "00G1".
        line.add(
            std::make_unique<functions::testing::ReplyRewrite>(*sim::parseControllerDescription("controller:5:irlend"),
                                                               "\x85"
                                                               "123500",
                                                               "00G1"));
    }
};

// The display's rows, each with its code's description in a column of its own section.
const std::string kTessivaText =
    "Gate value: 0001\n"
    "Trace Buffer:\n"
    "009:0101                                              Door opened.\n"
    "008:2001 : 12.05                                      Picker positioned at element (position follows).\n"
    "007:3003 : 26                                         Host command: unload drive (drive follows).\n"
    "006:2001 : --.--                                      Picker positioned at element (position follows).\n"
    "005:3007 : 02:11.07                                   Host command: store disc in slot (slot and position "
    "follow).\n"
    "004:3009 : 0.03 <-> 12.05                             Host command: move disc from position to position.\n"
    "003:7001                                              No description is available for this code.\n"
    "002:9101                                              Host interface 1: bus reset received.\n"
    "001:2002 : 3.16                                       Lift positioned at element (position follows).\n"
    "000:0102 : 0003 at 123456 min. Last Element Pos:3.16  Door closed.\n"
    "Operation Counters:\n"
    "0001 :     123456  Controller started after power-on.\n"
    "0002 :       5321  Controller restarted by its watchdog: firmware fault, report if frequent.\n"
    "0003 :        812  No description is available for this code.\n"
    "0004 :       2044  No description is available for this code.\n"
    "0005 :         15  No description is available for this code.\n"
    "0006 :      98765  No description is available for this code.\n"
    "Group 1xx (Door) Event Counters:\n"
    "0101 : 00012  Door opened.\n"
    "0102 : 00003  Door closed.\n"
    "0103 : 00000  Door lock did not engage. Check lock solenoid and door alignment.\n"
    "Group 2xx (Drive Loader) Event Counters:\n"
    "0201 : 00045  Drive 1 loader: tray did not open in time. Check tray mechanism and drive power.\n"
    "0202 : 00001  Drive 2 loader: tray did not open in time. Check tray mechanism and drive power.\n"
    "0211 : 00007  Drive 1 loader: tray did not close in time. Check for an obstacle in the tray path.\n"
    "Group 3xx (Mailslot) Event Counters:\n"
    "0301 : 00009  Mail slot opened.\n"
    "0302 : 00002  Mail slot closed.\n"
    "Group 4xx (Switch) Event Counters:\n"
    "0401 : 00004  Switch moved to side A.\n"
    "Group 5xx (Picker) Event Counters:\n"
    "0501 : 00120  Picker gripper opened.\n"
    "0502 : 00006  Picker gripper closed.\n"
    "Group 6xx (Lift) Event Counters:\n"
    "0601 : 00033  Lift moved to the bottom position.\n"
    "0602 : 00001  Lift moved to the top position.\n";

// The text output is compared whole. The four reads go in the order 1235, 1234, 1230, 1232, and
// the same order shows up in the other tests.
TEST_F(EventsCommandTest, PrintsTheGateValueAndEveryRowWithItsDescription) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({}), kExitOk);
    EXPECT_EQ(out.str(), kTessivaText);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232"}));
}

// Every string of the object is a description: the values are numbers.
void expectOnlyDescriptionsAreText(const nlohmann::json& json, const std::string& key = {}) {
    // Each string found must sit under the key "description". Array elements inherit their
    // parent's key, and a bare string at the root fails because its key is empty.
    if (json.is_string()) {
        EXPECT_EQ(key, "description") << json;
    }
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) expectOnlyDescriptionsAreText(value, name);
    }
    if (json.is_array()) {
        for (const auto& value : json) expectOnlyDescriptionsAreText(value, key);
    }
}

TEST_F(EventsCommandTest, JsonCarriesTheRecordsAsNumbers) {
    // With gate=0 the gate value reads as the number 0 and the operation counters come out as an
    // empty array.
    addDevice("controller:5:irlend:gate=0");
    EXPECT_EQ(events({"--json"}), kExitOk);
    // The JSON object is printed on a single line.
    ASSERT_EQ(printedLines().size(), 1u) << out.str();
    const auto json = nlohmann::json::parse(out.str());
    expectOnlyDescriptionsAreText(json);
    EXPECT_EQ(json["gateValue"], 0);
    EXPECT_EQ(json["operationCounters"], nlohmann::json::array());
    const auto& entries = json["traceBuffer"]["entries"];
    // Trace entries run from number 9 down to 1. The 000 row is the separate trailer, so there are
    // 9 entries, not 10.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(
        entries[0],
        (nlohmann::json{
            {"number", 9}, {"code", 101}, {"payload", nlohmann::json::array()}, {"description", "Door opened."}}));
    // Index 5 is entry number 4, the "0.03 <-> 12.05" row, and its payload bytes are 3, 0, 5, 12.
    EXPECT_EQ(entries[5]["payload"], (nlohmann::json{3, 0, 5, 12}));  // 0.03 <-> 12.05, low byte first
    EXPECT_EQ(entries[8]["number"], 1);
    EXPECT_EQ(json["traceBuffer"]["trailer"],
              (nlohmann::json{{"code", 102}, {"value", 3}, {"minutes", 123456}, {"description", "Door closed."}}));
    const auto& groups = json["eventCounters"];
    // Six groups are printed as headings in the text output, and the same six appear in the JSON.
    EXPECT_EQ(groups.size(), 6u);
    EXPECT_EQ(groups["door"][0]["id"], 101);
    EXPECT_EQ(groups["door"][0]["count"], 12);
    EXPECT_EQ(groups["lift"].size(), 2u);  // 701 belongs to no group
    EXPECT_EQ(groups["picker"][0]["count"], 120);
}

// An unreadable gate value does not stop the run. The remaining reads are still sent and the exit
// is OK.
TEST_F(EventsCommandTest, UnreadableGateValueIsSaidInText) {
    addControllerWithUnreadableGate();
    EXPECT_EQ(events({}), kExitOk);
    EXPECT_EQ(printedLines().at(0), "Gate value: " + text(ids::kIdsGateValueUnreadable));
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232"}));
}

TEST_F(EventsCommandTest, UnreadableGateValueIsNullInJson) {
    addControllerWithUnreadableGate();
    EXPECT_EQ(events({"--json"}), kExitOk);
    const auto json = nlohmann::json::parse(out.str());
    EXPECT_TRUE(json["gateValue"].is_null()) << out.str();
    // Unlike the gate=0 case, all six operation counters are still read here.
    EXPECT_EQ(json["operationCounters"].size(), 6u);
}

// After the confirmed clear, 1231 is sent and the data is read again without 1235. The trailer
// then prints without the "Last Element Pos" part of the full listing.
TEST_F(EventsCommandTest, ClearTraceWithYesSendsTheCommandAndPrintsTheReRead) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({"--clear", "trace", "--yes"}), kExitOk);
    EXPECT_EQ(out.str().rfind("Gate value: 0001\nTrace Buffer:\n000:0102 : 0003 at 123456 min  Door closed.\n"
                              "Operation Counters:\n",
                              0),
              0u)
        << out.str();
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232", "1231", "1234", "1230", "1232"}));
}

// Without --yes the confirmation is answered No. The data already read is not printed either, so
// nothing reaches standard output.
TEST_F(EventsCommandTest, ClearCountersDeclinedSendsNothingPrintsNothingAndFails) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({"--clear", "counters"}), kExitDeclined);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("answered No"), std::string::npos) << err.str();
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232"}));
}

TEST_F(EventsCommandTest, ClearCountersWithYesShowsTheZeroedCounts) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({"--clear", "counters", "--yes"}), kExitOk);
    EXPECT_NE(
        out.str().find("Group 1xx (Door) Event Counters:\n0101 : 00000  Door opened.\n0102 : 00000  Door closed.\n"),
        std::string::npos)
        << out.str();
    // Index 4 is the first request after the four reads, which is the clear.
    EXPECT_EQ(requestsTo(0x85).at(4), "1233");
}

TEST_F(EventsCommandTest, FailedRequestPrintsTheErrorAndNoData) {
    // The controller stays silent on 1230. Even though earlier reads succeeded, nothing is printed
    // and the exit says no answer.
    addDevice("controller:5:irlend:silent@1230");
    EXPECT_EQ(events({}), kExitNoAnswer);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(text(ids::kIdsLineFailureTimeout)), std::string::npos) << err.str();
}

// The sequence is right-aligned in 6 columns, and 1234567 simply widens the line. The hex field
// holds 8 bytes (23 characters), so 5 bytes are padded by 9 spaces before the 2-space gap.
// Unprintable bytes show as '.', and the text ends at the zero byte, so the 'A' after it is
// dropped.
TEST(TraceLogTest, LinesShowSequenceHexAndTextUpToTheZeroByte) {
    std::vector<std::string> lines;
    TraceLog log([&lines](const std::string& line) { lines.push_back(line); });
    log.AddRecord({.count = 5, .data = {0x85, '1', '0', 0x00, 'A'}, .sequence = 12});
    log.AddRecord({.count = 8, .data = {'0', '0', '1', 'B', '7', '5', '5', 0x0D}, .sequence = 1234567});
    EXPECT_EQ(lines, (Texts{"    12  85 31 30 00 41           .10", "1234567  30 30 31 42 37 35 35 0d  001B755."}));
}

}  // namespace
}  // namespace cli

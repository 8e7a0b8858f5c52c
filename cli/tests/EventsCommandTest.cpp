// The events command against simulated controllers on the manual clock: the clipboard
// text and the JSON object it prints, the confirmed commands with --clear and --yes, and
// how a failed request ends the run. Also the lines of the --trace log.
#include <sstream>

#include "CommandTest.h"
#include "cli/ExitCodes.h"
#include "cli/TraceLog.h"
#include "resources/ids/FunctionIds.h"

namespace cli {
namespace {

using Texts = std::vector<std::string>;

class EventsCommandTest : public testing::CommandTest {
protected:
    // Runs "events" with `args` for the controller with id 5 (Tessiva), as zolvane-cli
    // does after start-up.
    int events(std::vector<std::string> args) {
        args.insert(args.begin(), {"events", "--device", "ID 5", "--model", "Tessiva"});
        return runCommand(args);
    }
};

const std::string kTessivaText =
    "Trace Buffer:\n"
    "009:0101\n008:2001 : 12.05\n007:3003 : 26\n006:2001 : --.--\n005:3007 : 02:11.07\n"
    "004:3009 : 0.03 <-> 12.05\n003:7001\n002:9101\n001:2002 : 3.16\n"
    "000:0102 : 0003 at 123456 min. Last Element Pos:3.16\n"
    "Operation Counters:\n"
    "0001 :     123456\n0002 :       5321\n0003 :        812\n0004 :       2044\n0005 :         15\n"
    "0006 :      98765\n"
    "Group 1xx (Door) Event Counters:\n0101 : 00012\n0102 : 00003\n0103 : 00000\n"
    "Group 2xx (Drive Loader) Event Counters:\n0201 : 00045\n0202 : 00001\n0211 : 00007\n"
    "Group 3xx (Mailslot) Event Counters:\n0301 : 00009\n0302 : 00002\n"
    "Group 4xx (Switch) Event Counters:\n0401 : 00004\n"
    "Group 5xx (Picker) Event Counters:\n0501 : 00120\n0502 : 00006\n"
    "Group 6xx (Lift) Event Counters:\n0601 : 00033\n0602 : 00001\n";

TEST_F(EventsCommandTest, PrintsTheClipboardTextWithNewlines) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({}), kExitOk);
    EXPECT_EQ(out.str(), kTessivaText);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232"}));
}

TEST_F(EventsCommandTest, JsonHoldsTheSameDataAsPairs) {
    addDevice("controller:5:irlend:gate=0");
    EXPECT_EQ(events({"--json"}), kExitOk);
    EXPECT_EQ(out.str(),
              "{\"gateValue\": 0, \"operationCounters\": [], \"traceBuffer\": {\"entries\": [\"009:0101\", "
              "\"008:2001 : 12.05\", \"007:3003 : 26\", \"006:2001 : --.--\", \"005:3007 : 02:11.07\", "
              "\"004:3009 : 0.03 <-> 12.05\", \"003:7001\", \"002:9101\", \"001:2002 : 3.16\"], "
              "\"trailer\": \"000:0102 : 0003 at 123456 min. Last Element Pos:3.16\"}, \"eventCounters\": "
              "{\"door\": [{\"id\": 101, \"count\": 12}, {\"id\": 102, \"count\": 3}, {\"id\": 103, \"count\": 0}], "
              "\"driveLoader\": [{\"id\": 201, \"count\": 45}, {\"id\": 202, \"count\": 1}, {\"id\": 211, \"count\": "
              "7}], \"mailSlot\": [{\"id\": 301, \"count\": 9}, {\"id\": 302, \"count\": 2}], \"switch\": [{\"id\": "
              "401, \"count\": 4}], \"picker\": [{\"id\": 501, \"count\": 120}, {\"id\": 502, \"count\": 6}], "
              "\"lift\": [{\"id\": 601, \"count\": 33}, {\"id\": 602, \"count\": 1}]}}\n");
}

TEST_F(EventsCommandTest, ClearTraceWithYesSendsTheCommandAndPrintsTheReRead) {
    addDevice("controller:5:irlend");
    EXPECT_EQ(events({"--clear", "trace", "--yes"}), kExitOk);
    EXPECT_EQ(out.str().rfind("Trace Buffer:\n000:0102 : 0003 at 123456 min\nOperation Counters:\n", 0), 0u)
        << out.str();
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232", "1231", "1234", "1230", "1232"}));
}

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
    EXPECT_NE(out.str().find("Group 1xx (Door) Event Counters:\n0101 : 00000\n0102 : 00000\n"), std::string::npos);
    EXPECT_EQ(requestsTo(0x85).at(4), "1233");
}

TEST_F(EventsCommandTest, FailedRequestPrintsTheErrorAndNoData) {
    addDevice("controller:5:irlend:silent@1230");
    EXPECT_EQ(events({}), kExitNoAnswer);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(text(ids::kIdsLineFailureTimeout)), std::string::npos) << err.str();
}

TEST(TraceLogTest, LinesShowSequenceHexAndTextUpToTheZeroByte) {
    std::vector<std::string> lines;
    TraceLog log([&lines](const std::string& line) { lines.push_back(line); });
    log.AddRecord({.count = 5, .data = {0x85, '1', '0', 0x00, 'A'}, .sequence = 12});
    log.AddRecord({.count = 8, .data = {'0', '0', '1', 'B', '7', '5', '5', 0x0D}, .sequence = 1234567});
    EXPECT_EQ(lines, (Texts{"    12  85 31 30 00 41           .10", "1234567  30 30 31 42 37 35 35 0d  001B755."}));
}

}  // namespace
}  // namespace cli

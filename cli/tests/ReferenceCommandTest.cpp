// The selftest and reference commands against simulated controllers on the manual clock:
// what they print, what a set writes, and what is refused before anything is sent.
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandTest.h"
#include "cli/ExitCodes.h"
#include "sim/ControllerDevice.h"

namespace cli {
namespace {

// Each test adds simulated controllers and runs one command line. It then checks the exit code,
// standard output and error, and the requests the controllers received.
class ReferenceCommandTest : public testing::CommandTest {
protected:
    // Returns the added device's state by reference, so a test can set what the controller holds
    // before the run and check what a write left there afterwards.
    sim::ControllerState& addState(const std::string& description) { return addDevice(description).state(); }
};

TEST_F(ReferenceCommandTest, SelftestPrintsTheEightFieldsWithTheDialogsLabels) {
    // The eight fields in order are the result, two test values, two test counts, two deviations
    // and the fault code. They match the printed lines and JSON keys below.
    addState("controller:3:halvex").selfTest = {3, 16, 1, 0, 10, -1, -128, "4B"};
    EXPECT_EQ(runCommand({"--device", "ID 3", "--model", "Varnis", "selftest"}), kExitOk) << err.str();
    // A test count of 0 prints as a row of dashes instead of a number, while the JSON output keeps
    // it as 0.
    EXPECT_EQ(out.str(), "Result: " + text(57671) +
                             "\n"
                             "Test value 1: 16\n"
                             "Test value 2: 1\n"
                             "Test count 1: --------\n"
                             "Test count 2: 10\n"
                             "Deviation 1: -1\n"
                             "Deviation 2: -128\n"
                             "Fault code: 4B\n");
    EXPECT_EQ(requestsTo(0x83), std::vector<std::string>{"1241"});
}

TEST_F(ReferenceCommandTest, SelftestJsonCarriesTheNumbersAndNullWhereThereIsNone) {
    addState("controller:3:halvex").selfTest = {3, 16, 1, 0, 10, -1, -128, "4B"};
    EXPECT_EQ(runCommand({"--device", "ID 3", "--model", "Varnis", "selftest", "--json"}), kExitOk) << err.str();
    EXPECT_EQ(nlohmann::ordered_json::parse(out.str()), (nlohmann::ordered_json{{"result", 3},
                                                                                {"resultText", text(57671)},
                                                                                {"value1", 16},
                                                                                {"value2", 1},
                                                                                {"count1", 0},
                                                                                {"count2", 10},
                                                                                {"deviation1", -1},
                                                                                {"deviation2", -128},
                                                                                {"faultCode", "4B"}}));
}

TEST_F(ReferenceCommandTest, SelftestJsonOfAPassedTestHasNoFailingCountOrDeviations) {
    // Result 0 is a passed test. count1 still comes through as 7, but the other failure fields
    // become null even though the simulated controller holds values for them.
    addState("controller:3:halvex").selfTest = {0, 16, 1, 7, 10, -1, -128, "00"};
    EXPECT_EQ(runCommand({"--device", "ID 3", "--model", "Varnis", "selftest", "--json"}), kExitOk) << err.str();
    const auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["result"], 0);
    EXPECT_EQ(json["count1"], 7);
    for (const char* none : {"count2", "deviation1", "deviation2", "faultCode"})
        EXPECT_TRUE(json[none].is_null()) << none;
}

TEST_F(ReferenceCommandTest, ReferencePrintsOffsetsSignedAndValuesUnsigned) {
    auto& state = addState("controller:7:jostra");
    // Nine offsets for this model, holding the signed byte limits -128 and 127, and a value at the
    // unsigned maximum 65535.
    state.offsets = {0, -1, 127, -128, 1, 2, 3, 4, 127};
    state.references = {10, 300, 65535};
    EXPECT_EQ(runCommand({"--device", "ID 7", "--model", "Pellora", "reference"}), kExitOk) << err.str();
    // Each name=value is padded to 14 characters before its label. offset3=-128 has 12 and gets
    // two spaces; offset0=0 has 9 and gets five.
    EXPECT_EQ(out.str(),
              "offset0=0     Lift, bottom slot\n"
              "offset1=-1    Lift, top slot\n"
              "offset2=127   Mail slot\n"
              "offset3=-128  Drive 1\n"
              "offset4=1     Drive 2\n"
              "offset5=2     Drive 3\n"
              "offset6=3     Drive 4\n"
              "offset7=4     Picker turn, front\n"
              "offset8=127   Picker turn, rear\n"
              "value0=10     Lift home\n"
              "value1=300    Picker turn home\n"
              "value2=65535  Gripper home\n");
    // Reading this model's set takes the two requests A01 and A02.
    EXPECT_EQ(requestsTo(0x87), (std::vector<std::string>{"A01", "A02"}));
}

TEST_F(ReferenceCommandTest, ReferenceJsonCarriesEachEntrysNameLabelAndNumber) {
    auto& state = addState("controller:3:halvex");
    // Varnis has 27 offsets and its own labels. Here offset7 is Drive 1 and value1 is Turn home,
    // unlike on Pellora.
    state.offsets.assign(27, 0);
    state.offsets[7] = -5;
    state.offsets[26] = 127;
    state.references = {10, 300, 65535};
    EXPECT_EQ(runCommand({"--device", "ID 3", "--model", "Varnis", "reference", "--json"}), kExitOk) << err.str();
    const auto json = nlohmann::ordered_json::parse(out.str());
    ASSERT_EQ(json["offsets"].size(), 27u);
    EXPECT_EQ(json["offsets"][7], (nlohmann::ordered_json{{"entry", "offset7"}, {"label", "Drive 1"}, {"value", -5}}));
    EXPECT_EQ(json["offsets"][26]["label"], "Mail slot, park");
    EXPECT_EQ(json["offsets"][26]["value"], 127);
    EXPECT_EQ(json["values"],
              (nlohmann::ordered_json{{{"entry", "value0"}, {"label", "Lift home"}, {"value", 10}},
                                      {{"entry", "value1"}, {"label", "Turn home"}, {"value", 300}},
                                      {{"entry", "value2"}, {"label", "Gripper home"}, {"value", 65535}}}));
}

TEST_F(ReferenceCommandTest, SetChangesTheNamedEntriesAndWritesTheWholeSet) {
    auto& state = addState("controller:3:halvex");
    // Entries may come in any order and with a plus sign. value1 and value2 are not named, so they
    // are written back with what the controller already held.
    EXPECT_EQ(runCommand({"--yes", "--device", "ID 3", "--model", "Varnis", "reference", "set", "offset26=-5",
                          "value0=0", "offset0=+7"}),
              kExitOk)
        << err.str();
    const auto sent = requestsTo(0x83);
    ASSERT_EQ(sent.size(), 6u);  // read, write, and the set read back to compare
    // After both writes the set is read again with 1250 and 1252, and the comparison is reported
    // on standard output.
    EXPECT_EQ(sent[4], "1250");
    EXPECT_EQ(sent[5], "1252");
    EXPECT_NE(out.str().find("They were read back and are the same."), std::string::npos) << out.str();
    // offset0=+7 shows as 07 right after 1251. offset26=-5 is the last byte, FB, which is 256 - 5
    // = 251.
    EXPECT_EQ(sent[2].substr(0, 6), "125107");
    EXPECT_EQ(sent[2].substr(sent[2].size() - 2), "FB");
    // The three values go out as four hex digits each: 0 is 0000, 3200 is 0C80 and 8000 is 1F40.
    EXPECT_EQ(sent[3],
              "1253"
              "00000C801F40");
    EXPECT_EQ(state.offsets[26], -5);
    EXPECT_EQ(state.references, (std::array<std::uint16_t, 3>{0, 3200, 8000}));
}

TEST_F(ReferenceCommandTest, DeclinedSetWritesNothingAndFails) {
    auto& state = addState("controller:12:irlend");
    const auto before = state.offsets;
    // Without --yes the set is still read with 1250 and 1252, but nothing is written, so the
    // offsets stay as they were.
    EXPECT_EQ(runCommand({"--device", "ID 12", "--model", "Tessiva", "reference", "set", "offset3=-5"}), kExitDeclined);
    EXPECT_EQ(requestsTo(0x8C), (std::vector<std::string>{"1250", "1252"}));
    EXPECT_EQ(state.offsets, before);
}

TEST_F(ReferenceCommandTest, EntriesThatDoNotExistOrDoNotFitAreRefusedBeforeAnythingIsSent) {
    addDevice("controller:7:jostra");
    // Each entry must end in a usage error. The cases are unknown entries, values outside the
    // signed byte or unsigned 16-bit range, hex or empty values, a missing pair, an entry named
    // twice, an unknown subcommand, and --json with set.
    const std::vector<std::vector<std::string>> refused = {
        {"reference", "set", "offset9=1"},   // Pellora has offsets 0 to 8
        {"reference", "set", "offset27=1"},  // no family has 28
        {"reference", "set", "value3=1"},
        {"reference", "set", "value1=65536"},
        {"reference", "set", "value1=-1"},
        {"reference", "set", "offset1=128"},
        {"reference", "set", "offset1=0x10"},
        {"reference", "set", "offset1="},
        {"reference", "set", "offset1"},
        {"reference", "set"},
        {"reference", "set", "offset1=1", "offset1=2"},
        {"reference", "get"},
        {"reference", "set", "offset1=1", "--json"},
    };
    // args is a copy, so inserting the common options leaves the table untouched. The trace shows
    // the last word, which is just set for the bare run.
    for (std::vector<std::string> args : refused) {
        SCOPED_TRACE(args.back());
        args.insert(args.begin(), {"--yes", "--device", "ID 7", "--model", "Pellora"});
        // Cleared for each run so the check below sees only that run's message, which must mention
        // reference.
        err.str("");
        EXPECT_EQ(runCommand(args), kExitUsage);
        EXPECT_NE(err.str().find("reference"), std::string::npos) << err.str();
    }
    // Checked after all thirteen runs: none of them reached the controller.
    EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace cli

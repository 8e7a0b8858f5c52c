// The selftest and reference commands against simulated controllers on the manual clock:
// what they print, what a set writes, and what is refused before anything is sent.
#include <sstream>

#include "CommandTest.h"
#include "cli/ExitCodes.h"
#include "sim/ControllerDevice.h"

namespace cli {
namespace {

class ReferenceCommandTest : public testing::CommandTest {
protected:
    sim::ControllerState& addState(const std::string& description) { return addDevice(description).state(); }
};

TEST_F(ReferenceCommandTest, SelftestPrintsTheEightFieldsWithTheDialogsLabels) {
    addState("controller:3:halvex").selfTest = {3, 16, 1, 0, 10, -1, -128, "4B"};
    EXPECT_EQ(runCommand({"--device", "ID 3", "--model", "Varnis", "selftest"}), kExitOk) << err.str();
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

TEST_F(ReferenceCommandTest, ReferencePrintsOffsetsSignedAndValuesUnsigned) {
    auto& state = addState("controller:7:jostra");
    state.offsets = {0, -1, 127, -128, 1, 2, 3, 4, 127};
    state.references = {10, 300, 65535};
    EXPECT_EQ(runCommand({"--device", "ID 7", "--model", "Pellora", "reference"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "offset0=0\noffset1=-1\noffset2=127\noffset3=-128\noffset4=1\noffset5=2\noffset6=3\noffset7=4\n"
              "offset8=127\nvalue0=10\nvalue1=300\nvalue2=65535\n");
    EXPECT_EQ(requestsTo(0x87), (std::vector<std::string>{"A01", "A02"}));
}

TEST_F(ReferenceCommandTest, SetChangesTheNamedEntriesAndWritesTheWholeSet) {
    auto& state = addState("controller:3:halvex");
    EXPECT_EQ(runCommand({"--yes", "--device", "ID 3", "--model", "Varnis", "reference", "set", "offset26=-5",
                          "value0=0", "offset0=+7"}),
              kExitOk)
        << err.str();
    const auto sent = requestsTo(0x83);
    ASSERT_EQ(sent.size(), 6u);  // read, write, and the set read back to compare
    EXPECT_EQ(sent[4], "1250");
    EXPECT_EQ(sent[5], "1252");
    EXPECT_NE(out.str().find("They were read back and are the same."), std::string::npos) << out.str();
    EXPECT_EQ(sent[2].substr(0, 6), "125107");
    EXPECT_EQ(sent[2].substr(sent[2].size() - 2), "FB");
    EXPECT_EQ(sent[3],
              "1253"
              "00000C801F40");
    EXPECT_EQ(state.offsets[26], -5);
    EXPECT_EQ(state.references, (std::array<std::uint16_t, 3>{0, 3200, 8000}));
}

TEST_F(ReferenceCommandTest, DeclinedSetWritesNothingAndFails) {
    auto& state = addState("controller:12:irlend");
    const auto before = state.offsets;
    EXPECT_EQ(runCommand({"--device", "ID 12", "--model", "Tessiva", "reference", "set", "offset3=-5"}), kExitFailure);
    EXPECT_EQ(requestsTo(0x8C), (std::vector<std::string>{"1250", "1252"}));
    EXPECT_EQ(state.offsets, before);
}

TEST_F(ReferenceCommandTest, EntriesThatDoNotExistOrDoNotFitAreRefusedBeforeAnythingIsSent) {
    addDevice("controller:7:jostra");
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
    };
    for (std::vector<std::string> args : refused) {
        SCOPED_TRACE(args.back());
        args.insert(args.begin(), {"--yes", "--device", "ID 7", "--model", "Pellora"});
        err.str("");
        EXPECT_EQ(runCommand(args), kExitUsage);
        EXPECT_NE(err.str().find("reference"), std::string::npos) << err.str();
    }
    EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace cli

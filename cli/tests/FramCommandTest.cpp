// fram and reset-passwords in the started program against simulated controllers: the
// files given on the command line, the confirmations that --yes answers, what is printed,
// and the Pellora refusal.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "cli/ExitCodes.h"
#include "cli/tests/CommandTest.h"
#include "platform/TextFormat.h"
#include "resources/ids/FramIds.h"

namespace cli {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// Reads the whole file as raw bytes. A missing file yields an empty vector.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The bytes run 255, 254, … down to 5 and repeat every 251 bytes. Because 251 does not divide 256,
// a copy shifted by 256 or 512 bytes does not match.
Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(255 - i % 251);
    return bytes;
}

class FramCommandTest : public testing::CommandTest {
protected:
    // Device and model go at the end of the arguments. They default to ID 5 as Varnis unless a
    // test names others.
    int run(Strings args, const char* device = "ID 5", const char* model = "Varnis") {
        args.insert(args.end(), {"--device", device, "--model", model});
        return runCommand(args);
    }
};

// One line per test: the test wire opens once.
TEST_F(FramCommandTest, LoadWritesTheFileIntoTheFram) {
    // fram=2048 gives the simulated controller a FRAM of that size, which matches the image
    // written.
    auto& device = addDevice("controller:5:halvex:fram=2048");
    const Bytes image = pattern(2048);
    const auto in = tempDir() / "in.fram";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 2048);
    // --yes answers the overwrite confirmation. err is streamed on failure to show why.
    EXPECT_EQ(run({"fram", "load", in.string(), "--yes"}), kExitOk) << err.str();
    EXPECT_EQ(device.state().fram, image);
    // Written, read back and found the same; the backup of the FRAM as it was is named.
    EXPECT_NE(out.str().find(platform::formatText(text(ids::kIdsFramWrittenVerified), "")), std::string::npos)
        << out.str();
    // Before the load, the old contents are saved next to the input file under a name beginning
    // fram-backup-ID5-.
    EXPECT_NE(out.str().find("The FRAM as it was before is kept in " + tempDir().string() + "/fram-backup-ID5-"),
              std::string::npos)
        << out.str();
}

TEST_F(FramCommandTest, SaveWritesTheFramIntoTheFileAndSaysWhere) {
    auto& device = addDevice("controller:5:halvex:fram=2048");
    // A known pattern is placed in the controller's FRAM so the saved file can be compared byte
    // for byte.
    device.state().fram = pattern(2048);
    const auto saved = tempDir() / "out.fram";
    EXPECT_EQ(run({"fram", "save", saved.string()}), kExitOk) << err.str();
    EXPECT_EQ(readFile(saved), pattern(2048));
    ASSERT_EQ(printedLines().size(), 1u);
    EXPECT_NE(printedLines()[0].find(platform::formatText(text(ids::kIdsFramSaved), 2048, saved.string())),
              std::string::npos);
}

// The file is checked before anything is written and the reason names it: a device node
// or a FIFO stays what it is.
TEST_F(FramCommandTest, SaveOntoADeviceNodeIsRefusedWithThePathAndTheReason) {
    addDevice("controller:5:halvex:fram=2048");
    const auto node = tempDir() / "null";
    // The test makes a character device node in the temp dir and stops at once if that fails.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    EXPECT_EQ(run({"fram", "save", node.string()}), kExitFailure);
    EXPECT_NE(err.str().find("cannot write " + node.string() + ": it is a device, not a regular file"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::is_character_file(node));
    EXPECT_TRUE(requests().empty());  // told before the FRAM is read
}

TEST_F(FramCommandTest, SaveWithJsonPrintsTheFileAndItsSize) {
    auto& device = addDevice("controller:5:halvex");
    device.state().fram = pattern(512);
    // The space and quotes in the name check that the JSON output escapes the path.
    const auto saved = tempDir() / "out \"512\".fram";
    EXPECT_EQ(run({"fram", "save", saved.string(), "--json"}), kExitOk) << err.str();
    EXPECT_EQ(readFile(saved), pattern(512));
    EXPECT_EQ(nlohmann::json::parse(out.str()), (nlohmann::json{{"file", saved.string()}, {"bytes", 512}}));
}

TEST_F(FramCommandTest, JsonIsRefusedForLoadAndMarkBeforeAnythingIsSent) {
    addDevice("controller:5:halvex");
    // err is cleared on each pass so the search sees only this run's message. in.fram does not
    // exist, so the refusal comes before the file is read.
    for (const Strings& args : {Strings{"fram", "load", "in.fram", "--json"}, Strings{"fram", "mark", "--json"}}) {
        err.str("");
        EXPECT_EQ(run(args), kExitUsage) << args[1];
        EXPECT_NE(err.str().find("--json"), std::string::npos) << err.str();
    }
    EXPECT_TRUE(requests().empty());
}

TEST_F(FramCommandTest, AFileThatCannotBeLoadedFailsTheRunBeforeAnythingIsSent) {
    addDevice("controller:5:halvex");
    EXPECT_EQ(run({"fram", "load", (tempDir() / "missing.fram").string(), "--yes"}), kExitFailure);
    EXPECT_TRUE(requests().empty());
    EXPECT_NE(
        err.str().find(platform::formatText(text(ids::kIdsFramFileMissing), (tempDir() / "missing.fram").string())),
        std::string::npos)
        << err.str();
}

// The two that change the FRAM ask first; without --yes the answer is No, nothing is
// sent and the run ends as declined.
TEST_F(FramCommandTest, LoadAndMarkDeclinedWithoutYesSendNothing) {
    auto& device = addDevice("controller:5:halvex");
    const auto in = tempDir() / "in.fram";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(pattern(512).data()), 512);
    const Bytes before = device.state().fram;
    // mark runs first and load second, so err holds load's warning when the check after the loop
    // runs.
    for (const Strings& args : {Strings{"fram", "mark"}, Strings{"fram", "load", in.string()}}) {
        SCOPED_TRACE(args.back());
        err.str("");
        EXPECT_EQ(run(args), kExitDeclined);
        EXPECT_NE(err.str().find("[answered No; run with --yes to confirm]"), std::string::npos) << err.str();
    }
    EXPECT_NE(err.str().find("fram load " + in.string() + " overwrites the whole FRAM"), std::string::npos);
    EXPECT_TRUE(requests().empty());
    // Neither declined command changed the FRAM.
    EXPECT_EQ(device.state().fram, before);
}

TEST_F(FramCommandTest, MarkWithYesWritesTheMarkerAndCommitsIt) {
    auto& device = addDevice("controller:5:halvex");
    EXPECT_EQ(run({"fram", "mark", "--yes"}), kExitOk) << err.str();
    // The marker write is followed by a separate commit, and the device counts exactly one commit.
    EXPECT_EQ(requestsTo(0x85), (Strings{"12810000000120", "1260"}));
    EXPECT_EQ(device.state().markerCommits, 1u);
}

TEST_F(FramCommandTest, ResetPasswordsSendsBothCommandsWithYes) {
    auto& device = addDevice("controller:5:halvex");
    EXPECT_EQ(run({"reset-passwords", "--yes"}), kExitOk);
    // Both commands go to ID 5, and the simulated device counts them as a single reset.
    EXPECT_EQ(requestsTo(0x85), (Strings{"10346381", "10366381"}));
    EXPECT_EQ(device.state().passwordResets, 1u);
    EXPECT_NE(out.str().find(text(ids::kIdsPasswordsReset)), std::string::npos);
}

TEST_F(FramCommandTest, ResetPasswordsForAPelloraIsRefusedAndSendsNothing) {
    addDevice("controller:7:jostra");
    // The model is overridden to Pellora. The refusal comes from the model alone, before any
    // request is sent.
    EXPECT_EQ(run({"reset-passwords", "--yes"}, "ID 7", "Pellora"), kExitFailure);
    EXPECT_TRUE(requests().empty());
    EXPECT_NE(err.str().find("Pellora controllers have no operator panel passwords"), std::string::npos);
}

}  // namespace
}  // namespace cli

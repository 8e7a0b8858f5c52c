// The dialogues whose timing the line sets, on a wire paced like the real one (9600
// baud, each direction its own wire): the FRAM save's long reply handed over in steps
// while it arrives, the load's block after block, and the scan whose requests time out
// between replies. Bytes take their real time on the wire (about a second for a save of
// 512 bytes, three for the load); the reply time-outs tick on the manual clock.

#include <algorithm>
#include <fstream>
#include <iterator>

#include "functions/CAutodetect.h"
#include "functions/CFRAMAccess.h"
#include "functions/CTransProg.h"
#include "functions/testing/ModelessFunctionTest.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/FramIds.h"

namespace functions::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Mode = CFRAMAccess::Mode;

class PacedLineTest : public ModelessFunctionTest {
protected:
    PacedLineTest() { wire.farEnd().setPaced(true); }

    // Each count the progress dialog shows while it is shown.
    void sampleProgress() {
        for (platform::Window* window : platform::Application::current().topLevelWindows()) {
            const auto* progress = dynamic_cast<CTransProg*>(window);
            if (progress == nullptr || !progress->isVisible()) continue;
            if (counts.empty() || counts.back() != progress->byteCount()) counts.push_back(progress->byteCount());
        }
    }

    std::vector<std::uint32_t> counts;
};

TEST_F(PacedLineTest, FramSaveShowsTheReplyArrivingInStepsAndSavesIt) {
    auto& device = addDevice("controller:5:halvex:fram=512");
    const auto saved = tempDir() / "saved.fram";
    shell.answerFile(saved.string());
    ASSERT_TRUE(ModelessFunctionTest::runFunction(new CFRAMAccess(Mode::Save), 0x85, protocol::kModelVarnis,
                                                  [this] { sampleProgress(); }));
    std::ifstream file(saved, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(file), {}), device.state().fram);
    // The reply of 1024 digits comes in over a second: the dialog moves every 256 bytes or
    // so (where the steps fall depends on how the bytes were taken in).
    ASSERT_GE(counts.size(), 4u);
    EXPECT_EQ(counts.front(), 0u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_GE(counts.back(), 768u);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{platform::formatText(text(ids::kIdsFramSaved), 512, saved.string().c_str())}));
}

TEST_F(PacedLineTest, FramLoadWritesBlockAfterBlock) {
    auto& device = addDevice("controller:5:halvex:fram=512");
    Bytes image(512);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 5 + 3);
    const auto loaded = tempDir() / "loaded.fram";
    std::ofstream(loaded, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 512);
    shell.answerFile(loaded.string());
    shell.answerBox(platform::IDOK);
    ASSERT_TRUE(ModelessFunctionTest::runFunction(new CFRAMAccess(Mode::Load), 0x85, protocol::kModelVarnis,
                                                  [this] { sampleProgress(); }));
    EXPECT_EQ(device.state().fram, image);
    // The size query, the backup's read, 64 blocks and the read back.
    EXPECT_EQ(requestsTo(0x85).size(), 1u + 1u + 64u + 1u);
    // The blocks move the progress in steps of 256, between the two reads' own.
    const std::vector<std::uint32_t> blocks{0, 256, 512, 768, 1024};
    EXPECT_NE(std::search(counts.begin(), counts.end(), blocks.begin(), blocks.end()), counts.end());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0].rfind(platform::formatText(text(ids::kIdsFramWrittenVerified), ""), 0), 0u)
        << boxTexts()[0];
}

TEST_F(PacedLineTest, TheScanFindsEachControllerBetweenTheTimeOutsOfTheSilentIds) {
    addDevice("controller:3:halvex:ident=HALVEX V2.07 #03");
    addDevice("controller:12:jostra");
    std::string deviceText = "Pavona";
    std::string model = "Tessiva";
    CAutodetect dialog(0, deviceText, model);
    runDevices();
    std::vector<std::string> entries;
    std::function<void()> waitForEnd = [&] {
        if (dialog.itemText(ids::kIdcScanStatus) != text(ids::kIdsScanFinished)) return step(waitForEnd);
        stopDevices();
        for (const auto& entry : dialog.item<platform::ListBox>(ids::kIdcScanList)->items())
            entries.push_back(entry.text);
        dialog.endDialog(platform::IDCANCEL);
    };
    step(waitForEnd);
    dialog.doModal();
    EXPECT_EQ(entries,
              (std::vector<std::string>{"ID 03: Halvex: HALVEX V2.07 #03", "ID 12: Jostra: JOSTRA V1.02 #12"}));
    EXPECT_EQ(requestsTo(0x83), (std::vector<std::string>{"1011", "1020", "!"}));
    EXPECT_EQ(requestsTo(0x8C), (std::vector<std::string>{"1011", "!"}));
    EXPECT_EQ(requests().size(), 16u * 2 + 1);
}

}  // namespace
}  // namespace functions::testing

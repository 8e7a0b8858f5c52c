// The transfer progress dialog and the wait window, as the technician sees them.
#include "functions/CTransProg.h"
#include "functions/CWaitWnd.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Messages.h"
#include "platform/ProgressBar.h"
#include "platform/testing/HeadlessAppTest.h"
#include "protocol/LineMessages.h"
#include "resources/ids/ShellIds.h"

namespace app::testing {
namespace {

class SmallWindowsTest : public platform::testing::HeadlessAppTest {
protected:
    void SetUp() override { loadResources(TOSQUEL_MODULE); }
};

TEST_F(SmallWindowsTest, ProgressShowsBytesAndPercentageOfTheTotal) {
    CTransProg progress;
    ASSERT_TRUE(progress.Create());
    const auto sendProgress = [&](std::uint32_t bytes) {
        return platform::sendMessage(progress.handle(), protocol::WM_TRANSFER_PROGRESS, 0,
                                     static_cast<platform::LParam>(bytes));
    };
    struct Case {
        std::uint32_t total, bytes;
        const char* shownBytes;
        const char* shownPercent;
    };
    const Case cases[] = {
        {2000, 500, "500", "25"},
        {0, 700, "700", "25"},       // no total: the percentage keeps its last value
        {1000, 3000, "3000", "44"},  // past the total the percentage wraps at 8 bits
    };
    for (const auto& c : cases) {
        progress.SetTotal(c.total);
        EXPECT_EQ(sendProgress(c.bytes), 1);
        EXPECT_EQ(progress.itemText(ids::kIdcTransferBytes), c.shownBytes);
        EXPECT_EQ(progress.itemText(ids::kIdcTransferPercent), c.shownPercent);
    }
    progress.ResetCount();
    EXPECT_EQ(progress.itemText(ids::kIdcTransferBytes), "0");
    EXPECT_EQ(progress.itemText(ids::kIdcTransferPercent), "44");
}

TEST_F(SmallWindowsTest, ProgressShowsABarAndTheTimeLeftAtThePaceSoFar) {
    CTransProg progress;
    ASSERT_TRUE(progress.Create());
    progress.SetTotal(4096);
    progress.ResetCount();
    const auto bar = [&] { return progress.item<platform::ProgressBar>(ids::kIdcTransferBar)->position(); };
    struct Case {
        std::chrono::milliseconds after;
        std::uint32_t bytes;
        int bar;
        const char* left;
    };
    const Case cases[] = {
        {std::chrono::milliseconds(0), 0, 0, ""},           // no pace yet
        {std::chrono::seconds(10), 1024, 25, "0:30 left"},  // a quarter in 10 s: 30 s more
        {std::chrono::seconds(50), 2048, 50, "0:50 left"},  // slower now: the whole pace counts
        {std::chrono::seconds(60), 4096, 100, ""},          // done
        {std::chrono::seconds(60), 3 * 4096, 100, ""},      // the bar stops at its end
    };
    std::chrono::milliseconds elapsed{0};
    for (const Case& c : cases) {
        clock.advance(c.after - elapsed);
        elapsed = c.after;
        platform::sendMessage(progress.handle(), protocol::WM_TRANSFER_PROGRESS, 0, c.bytes);
        EXPECT_EQ(bar(), c.bar) << c.bytes;
        EXPECT_EQ(progress.itemText(ids::kIdcTransferTimeLeft), c.left) << c.bytes;
    }
}

// Cancel works only while the owner says the transfer can stop; the dialog never closes
// itself.
TEST_F(SmallWindowsTest, ProgressCancelAsksTheOwnerOnlyWhileItMayStop) {
    CTransProg progress;
    ASSERT_TRUE(progress.Create());
    int asked = 0;
    EXPECT_FALSE(progress.control(platform::IDCANCEL)->isEnabled());
    progress.userPressEscape();
    EXPECT_EQ(asked, 0);
    progress.SetCancel([&] { ++asked; });
    EXPECT_TRUE(progress.control(platform::IDCANCEL)->isEnabled());
    progress.item<platform::Button>(platform::IDCANCEL)->userClick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(progress.isVisible());
    progress.SetCancel({});
    EXPECT_FALSE(progress.control(platform::IDCANCEL)->isEnabled());
}

// While its owner allows it, Cancel, Escape and the close box ask the owner to stop
// waiting; the window still stays until the owner closes it.
TEST_F(SmallWindowsTest, WaitWindowCancelAsksTheOwnerWhileItMayStop) {
    CWaitWnd wait;
    ASSERT_TRUE(wait.Create());
    wait.show();
    int asked = 0;
    wait.SetCancel([&] { ++asked; });
    EXPECT_TRUE(wait.control(platform::IDCANCEL)->isEnabled());
    wait.item<platform::Button>(platform::IDCANCEL)->userClick();
    wait.userPressEscape();
    wait.requestClose();
    pump();
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(wait.isVisible());
    wait.SetCancel({});
    EXPECT_FALSE(wait.control(platform::IDCANCEL)->isEnabled());
}

TEST_F(SmallWindowsTest, WaitWindowShowsItsTextAndIgnoresEscape) {
    CWaitWnd wait;
    ASSERT_TRUE(wait.Create());
    EXPECT_FALSE(wait.isVisible());  // the owner shows it
    wait.show();
    wait.SetText("Controller is erasing its flash memory");
    EXPECT_EQ(wait.itemText(ids::kIdcWaitText), "Controller is erasing its flash memory");
    wait.userPressEscape();
    wait.requestClose();
    EXPECT_TRUE(wait.isVisible());
    EXPECT_TRUE(wait.exists());
}

}  // namespace
}  // namespace app::testing

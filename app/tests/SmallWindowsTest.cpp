// The transfer progress dialog and the wait window, as the technician sees them.
#include "functions/CTransProg.h"
#include "app/CWaitWnd.h"
#include "platform/Application.h"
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

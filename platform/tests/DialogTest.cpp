// Dialogs from templates: modal loops that nest, end results, the dialog keyboard, and
// modeless dialogs.
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/Messages.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

class DialogTest : public HeadlessAppTest {
protected:
    // Only the resources are loaded here; each test makes its own dialogs.
    void SetUp() override { loadResources(TEST_RESOURCES); }
};

class EndingAtInit : public Dialog {
public:
    EndingAtInit() : Dialog(501) {}

protected:
    bool onInitDialog() override {
        Dialog::onInitDialog();
        // endDialog is called before the modal loop starts, and doModal still returns IDOK at
        // once.
        endDialog(IDOK);
        return true;
    }
};

TEST_F(DialogTest, ModalDialogRunsUntilEndedAndReturnsTheResult) {
    Dialog dialog(501);
    bool wasShown = false;
    // The step runs when the modal loop is idle, after the dialog has been shown, so the check
    // sees it visible with its OK button.
    step([&] {
        wasShown = dialog.isVisible() && dialog.control(IDOK) != nullptr;
        dialog.item<Button>(IDOK)->userClick();
    });
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_TRUE(wasShown);
    // Once doModal returns, the dialog's window no longer exists.
    EXPECT_FALSE(dialog.exists());
}

TEST_F(DialogTest, EscapeEnterAndTheCloseBox) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> act;
        int expected;
    };
    const Case cases[] = {
        {"escape", [](Dialog& d) { d.userPressEscape(); }, IDCANCEL},
        {"enter presses the default button", [](Dialog& d) { d.userPressEnter(); }, IDOK},
        {"close box", [](Dialog& d) { d.requestClose(); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        Dialog dialog(501);
        // Each case queues its action for the loop of a fresh dialog 501.
        step([&] { c.act(dialog); });
        EXPECT_EQ(dialog.doModal(), c.expected) << c.name;
    }
}

TEST_F(DialogTest, NestedModalLoopsEndInnermostFirst) {
    Dialog outer(501);
    Dialog inner(501);
    int innerResult = 0;
    std::vector<std::string> order;
    step([&] {
        // This step is queued from inside the outer step, so it runs in the inner dialog's loop
        // and ends that dialog with 77 before the outer one is ended.
        step([&] { inner.endDialog(77); });
        innerResult = inner.doModal();
        order.push_back("inner returned");
        EXPECT_TRUE(outer.exists());
        outer.endDialog(88);
    });
    EXPECT_EQ(outer.doModal(), 88);
    order.push_back("outer returned");
    EXPECT_EQ(innerResult, 77);
    EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer returned"}));
}

TEST_F(DialogTest, DialogThatEndsDuringInitReturnsAtOnce) {
    EndingAtInit dialog;
    EXPECT_EQ(dialog.doModal(), IDOK);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheModalDialogRuns) {
    Dialog owner(501);
    ASSERT_TRUE(owner.create());
    // Owned by owner's window, which is disabled while modal runs and enabled again after it
    // returns.
    Dialog modal(501, owner.handle());
    bool ownerEnabledDuring = true;
    step([&] {
        ownerEnabledDuring = owner.isEnabled();
        modal.endDialog(IDCANCEL);
    });
    modal.doModal();
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(DialogTest, MissingTemplateFailsModalAndModeless) {
    Dialog missing(4711);
    // No template has id 4711, so doModal returns -1 and create returns false.
    EXPECT_EQ(missing.doModal(), -1);
    EXPECT_FALSE(missing.create());
}

TEST_F(DialogTest, ModelessDialogKeepsRunningBesideTheCaller) {
    Dialog dialog(500);
    ASSERT_TRUE(dialog.create());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.item<Edit>(11), nullptr);
    EXPECT_TRUE(dialog.item<Edit>(12)->isReadOnly());
    dialog.userPressEscape();  // a modeless dialog is hidden; its owner destroys it
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.exists());
}

}  // namespace
}  // namespace platform::testing

// Controls as the user sees them: the notification each kind sends on user input, and
// owner-drawn rows painted through the parent.
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/ProgressBar.h"
#include "platform/RecordingDrawContext.h"
#include "platform/ScrollBar.h"
#include "platform/testing/HeadlessAppTest.h"
#include "platform/testing/RecordingDialog.h"

namespace platform::testing {
namespace {

using Notification = RecordingDialog::Notification;

class ControlsTest : public HeadlessAppTest {
protected:
    // Each test gets dialog 500 created from the test resource module; if the module or the dialog
    // cannot be made, the setup fails.
    void SetUp() override {
        loadResources(TEST_RESOURCES);
        ASSERT_TRUE(dialog.create());
    }
    // A row height of 24 is what the owner-drawn list reports and paints with in the test below.
    RecordingDialog dialog{500, 24};
};

TEST_F(ControlsTest, EachKindSendsItsNotificationOnUserInput) {
    dialog.item<Button>(21)->userClick();
    dialog.item<Edit>(11)->userSetText("abc");
    dialog.item<ListBox>(31)->userSelect(2);
    dialog.item<ComboBox>(40)->userSelect(1);
    // Typing into the combo's edit field clears its selection, so getCurSel is -1 after the
    // earlier pick of item 1.
    dialog.item<ComboBox>(40)->userSetEditText("ID 7");
    // Scroll input goes to onVScroll, so it shows up in scrolls and not in commands.
    dialog.item<ScrollBar>(50)->userScroll(scroll::LineUp);
    dialog.item<ScrollBar>(50)->userScroll(scroll::LineDown);

    // Only the five command notifications appear, in input order; the scroll bar adds none here.
    EXPECT_EQ(dialog.commands, (std::vector<Notification>{{21, notify::ButtonClicked},
                                                          {11, notify::EditChange},
                                                          {31, notify::SelChange},
                                                          {40, notify::SelChange},
                                                          {40, notify::EditChange}}));
    EXPECT_EQ(dialog.scrolls, (std::vector<std::uint16_t>{scroll::LineUp, scroll::LineDown}));
    EXPECT_EQ(dialog.item<ListBox>(31)->getText(2), "three");
    EXPECT_EQ(dialog.item<ComboBox>(40)->text(), "ID 7");
    EXPECT_EQ(dialog.item<ComboBox>(40)->getCurSel(), -1);
}

TEST_F(ControlsTest, RadioClickChecksOnlyItsGroupAndDisabledControlsIgnoreInput) {
    auto* a = dialog.item<Button>(20);
    auto* b = dialog.item<Button>(21);
    auto* check = dialog.item<Button>(23);
    // The check box is set first, to show that radio clicks leave a control of another group
    // alone.
    check->setChecked(true);
    a->userClick();
    b->userClick();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(check->isChecked());  // another group

    dialog.commands.clear();
    b->enable(false);
    // Neither a click on a disabled button nor typing into a read-only edit sends a notification
    // or changes the text.
    b->userClick();
    auto* readOnly = dialog.item<Edit>(12);
    readOnly->userSetText("typed");
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_EQ(readOnly->text(), "fixed");
}

TEST_F(ControlsTest, EditTextLimitCutsUserInput) {
    auto* edit = dialog.item<Edit>(11);
    edit->setLimitText(4);
    // Six characters typed against a limit of 4 keep only the first four.
    edit->userSetText("123456");
    EXPECT_EQ(edit->text(), "1234");
}

TEST_F(ControlsTest, OwnerDrawnRowsArePaintedByTheParentAtTheMeasuredHeight) {
    auto* list = dialog.item<ListBox>(30);
    ASSERT_TRUE(list->isOwnerDrawn());
    EXPECT_EQ(list->rowHeight(), 24);
    // The item data is 0, 10, 20, 30 and 40. With top index 1, the first painted row is item 1,
    // drawn as "row 10".
    for (std::uintptr_t i = 0; i < 5; ++i) list->addItemData(i * 10);
    list->setHorizontalExtent(400);
    list->setTopIndex(1);

    RecordingDrawContext dc;
    // A height of 60 over rows of 24 gives tops at 0, 24 and 48, so the third row starts at 48 and
    // is cut off at 60.
    list->paintRows(dc, 200, 60);  // three rows fit (the third partly)
    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "row 10");
    EXPECT_EQ(texts[2].rect.top, 48);
    // The first row is not selected, so the dialog paints its text red.
    EXPECT_EQ(texts[0].color, rgb(255, 0, 0));
    // The first recorded operation's rectangle reaches the extent of 400, not the paint width of
    // 200.
    EXPECT_EQ(dc.ops()[0].rect.right, 400);  // rows span the horizontal extent
}

TEST_F(ControlsTest, DropListTextIsTheSelectedItemAndRangesClamp) {
    auto* models = dialog.item<ComboBox>(41);
    EXPECT_FALSE(models->hasEditField());
    models->userSelect(1);
    // Without an edit field, the text is that of the selected item, index 1.
    EXPECT_EQ(models->text(), "Varnis");
    auto* progress = dialog.item<ProgressBar>(51);
    progress->setRange(0, 50);
    // 80 lies past the range end of 50, so the position is clamped to 50.
    progress->setPosition(80);
    EXPECT_EQ(progress->position(), 50);
}

}  // namespace
}  // namespace platform::testing

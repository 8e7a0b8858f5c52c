// Data exchange: members shown in controls and read back, with the validation message
// for numbers the member cannot hold.
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

// Six members, each bound to a control of template 500; their initial values are what the first
// test expects the controls to show after create.
class MemberDialog : public Dialog {
public:
    MemberDialog() : Dialog(500) {}
    std::string text = "hello";
    unsigned char byteValue = 7;
    int check = 1;
    int radio = 2;
    std::string device = "ID 1";
    std::string model = "Varnis";

protected:
    // The same calls, in this order, show the members with updateData(false) and read them back
    // with updateData(true). byteValue's text must parse into 0..255, as the validation cases
    // below show.
    void doDataExchange(DataExchange& dx) override {
        ddxText(dx, 11, text);
        ddxCheck(dx, 23, check);
        // radio is the index within the group that starts at control 20: 2 checks control 22, and
        // clicking 20 reads back as 0.
        ddxRadio(dx, 20, radio);
        ddxComboString(dx, 40, device);
        ddxComboString(dx, 41, model);
        ddxText(dx, 12, byteValue);
    }
};

class DataExchangeTest : public HeadlessAppTest {
protected:
    void SetUp() override {
        loadResources(TEST_RESOURCES);
        ASSERT_TRUE(dialog.create());
    }
    MemberDialog dialog;
};

TEST_F(DataExchangeTest, MembersAreShownAndReadBack) {
    EXPECT_EQ(dialog.itemText(11), "hello");
    // Create has already shown the members, so byteValue 7 appears as the text "7".
    EXPECT_EQ(dialog.itemText(12), "7");
    EXPECT_TRUE(dialog.item<Button>(23)->isChecked());
    EXPECT_TRUE(dialog.item<Button>(22)->isChecked());
    // device "ID 1" selects index 2 of combo 40, the first item that matches it exactly.
    EXPECT_EQ(dialog.item<ComboBox>(40)->getCurSel(), 2);
    EXPECT_EQ(dialog.item<ComboBox>(41)->text(), "Varnis");

    dialog.item<Edit>(11)->userSetText("changed");
    dialog.item<Button>(20)->userClick();
    dialog.item<ComboBox>(40)->userSetEditText("ID 9");
    // Surrounding spaces are accepted, so " 200 " reads back as 200.
    dialog.setItemText(12, " 200 ");
    ASSERT_TRUE(dialog.updateData(true));
    EXPECT_EQ(dialog.text, "changed");
    EXPECT_EQ(dialog.radio, 0);
    EXPECT_EQ(dialog.device, "ID 9");
    EXPECT_EQ(dialog.byteValue, 200);
}

TEST_F(DataExchangeTest, ComboTextWithoutMatchingItemGoesToTheEditField) {
    dialog.device = "ID 5";  // "ID 5" is not an item; a prefix match would be wrong too
    dialog.updateData(false);
    EXPECT_EQ(dialog.item<ComboBox>(40)->text(), "ID 5");
    EXPECT_EQ(dialog.item<ComboBox>(40)->getCurSel(), -1);
    dialog.device = "ID 1";  // prefix of "ID 12" comes later: the first match wins
    dialog.updateData(false);
    EXPECT_EQ(dialog.item<ComboBox>(40)->getCurSel(), 2);
}

TEST_F(DataExchangeTest, BadNumbersShowTheValidationMessageAndKeepTheMember) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // Non-numbers, an empty entry and trailing garbage get the positive-integer message; 256 and
    // -1 get the range message instead.
    const Case cases[] = {
        {"abc", "Please enter a positive integer."},          {"", "Please enter a positive integer."},
        {"12x", "Please enter a positive integer."},          {"256", "Please enter an integer between 0 and 255."},
        {"-1", "Please enter an integer between 0 and 255."},
    };
    for (const auto& c : cases) {
        // The log is cleared for each case, so boxes() holds only the message for this entry.
        shell.clearLog();
        dialog.setItemText(12, c.entry);
        EXPECT_FALSE(dialog.updateData(true)) << c.entry;
        // A failed read leaves byteValue at its initial 7.
        EXPECT_EQ(dialog.byteValue, 7) << c.entry;
        const auto boxes = shell.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.entry;
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    }
}

TEST_F(DataExchangeTest, OkWithABadEntryKeepsTheDialogOpen) {
    // 999 is out of range, so Enter, which presses OK, shows one warning and the dialog stays
    // open.
    dialog.setItemText(12, "999");
    dialog.userPressEnter();
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(shell.boxes().size(), 1u);
}

}  // namespace
}  // namespace platform::testing

// Each kind of control: what the user does on the widget reaches the control object as the
// notification a control sends, and what the program sets on the object shows on the widget.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"
#include "QtAppTest.h"
#include "TestWindows.h"
#include "gui/qt/OwnerDrawnList.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"

namespace platform::qt::testing {
namespace {

using Notification = RecordingDialog::Notification;

class ControlInputTest : public QtAppTest {
protected:
    void SetUp() override {
        loadResources(TEST_RESOURCES);
        ASSERT_TRUE(dialog.create(0, true));
        ASSERT_TRUE(waitUntil([&] { return widgetOf<QDialog>(dialog)->isVisible(); }));
    }
    void TearDown() override { dialog.destroyWindow(); }

    template <class T>
    T* widget(unsigned id) {
        Control* control = dialog.control(id);
        return control != nullptr ? widgetOf<T>(*control) : nullptr;
    }
    Notification last() const { return dialog.commands.empty() ? Notification{0, 0xFFFF} : dialog.commands.back(); }

    RecordingDialog dialog{500};
};

TEST_F(ControlInputTest, ButtonsCheckBoxesAndRadioGroups) {
    widget<QCheckBox>(23)->click();
    EXPECT_EQ(last(), (Notification{23, notify::ButtonClicked}));
    EXPECT_TRUE(dialog.item<Button>(23)->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(23)->isChecked());

    widget<QRadioButton>(20)->click();
    widget<QRadioButton>(22)->click();
    EXPECT_EQ(last(), (Notification{22, notify::ButtonClicked}));
    EXPECT_FALSE(dialog.item<Button>(20)->isChecked());
    EXPECT_TRUE(dialog.item<Button>(22)->isChecked());
    // The group's other buttons lose their mark on screen too.
    EXPECT_FALSE(widget<QRadioButton>(20)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(22)->isChecked());
    // A click on the radio button that is already checked leaves its mark on screen.
    widget<QRadioButton>(22)->click();
    EXPECT_TRUE(dialog.item<Button>(22)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(22)->isChecked());

    dialog.enableItem(23, false);
    EXPECT_FALSE(widget<QCheckBox>(23)->isEnabled());
}

TEST_F(ControlInputTest, TypingReachesEditFieldsAndReadOnlyFieldsShowAsSuch) {
    auto* edit = widget<QLineEdit>(11);
    edit->setText("0815");
    emit edit->textEdited("0815");
    EXPECT_EQ(last(), (Notification{11, notify::EditChange}));
    EXPECT_EQ(dialog.itemText(11), "0815");

    dialog.item<Edit>(11)->setLimitText(2);
    edit->setText("4711");
    emit edit->textEdited("4711");
    EXPECT_EQ(dialog.itemText(11), "47");
    EXPECT_EQ(edit->text(), "47");  // the field shows what the edit object kept

    EXPECT_TRUE(widget<QLineEdit>(12)->isReadOnly());
    EXPECT_EQ(widget<QLineEdit>(12)->text(), "fixed");
    dialog.setItemText(12, "changed");
    EXPECT_EQ(widget<QLineEdit>(12)->text(), "changed");
}

TEST_F(ControlInputTest, ListBoxSelection) {
    auto* list = widget<QListWidget>(31);
    ASSERT_EQ(list->count(), 3);
    list->setCurrentRow(2);
    EXPECT_EQ(last(), (Notification{31, notify::SelChange}));
    EXPECT_EQ(dialog.item<ListBox>(31)->getCurSel(), 2);

    // The program's changes show without a notification.
    const auto before = dialog.commands.size();
    dialog.item<ListBox>(31)->addString("four");
    dialog.item<ListBox>(31)->setCurSel(3);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(list->item(3)->isSelected());
    EXPECT_EQ(dialog.commands.size(), before);
}

TEST_F(ControlInputTest, AListThatGetsTheFocusSelectsNothingUntilTheUserDoes) {
    auto* list = widget<QListWidget>(31);
    ASSERT_EQ(dialog.item<ListBox>(31)->getCurSel(), -1);
    // Tabbing into the list makes its first row current, unselected.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(dialog.item<ListBox>(31)->getCurSel(), -1);
    EXPECT_TRUE(dialog.commands.empty());

    // A click on that row selects it, on screen and in the list object.
    list->setCurrentRow(0);
    EXPECT_EQ(dialog.item<ListBox>(31)->getCurSel(), 0);
    EXPECT_EQ(last(), (Notification{31, notify::SelChange}));
    EXPECT_TRUE(list->item(0)->isSelected());

    // A control-click that takes the mark away leaves the selection as it was.
    list->setCurrentRow(0, QItemSelectionModel::Deselect);
    EXPECT_EQ(dialog.item<ListBox>(31)->getCurSel(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
}

// The arrow keys choose in a list of one row as in a longer one.
TEST_F(ControlInputTest, ArrowKeysSelectAlsoInAListOfOneRow) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
        SCOPED_TRACE(key);
        ListBox& model = *dialog.item<ListBox>(31);
        model.resetContent();
        model.addString("ID 03: Halvex: HALVEX V2.07 #03");
        auto* list = widget<QListWidget>(31);
        ASSERT_EQ(list->count(), 1);
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        ASSERT_EQ(model.getCurSel(), -1);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
        EXPECT_EQ(model.getCurSel(), 0);
        EXPECT_EQ(last(), (Notification{31, notify::SelChange}));
        EXPECT_TRUE(list->item(0)->isSelected());
    }
}

TEST_F(ControlInputTest, OwnerDrawnListPaintsThroughTheParentAndSelectsOnClick) {
    ListBox& model = *dialog.item<ListBox>(30);
    EXPECT_EQ(model.rowHeight(), 18);
    for (int i = 0; i < 3; ++i) model.addItemData(static_cast<std::uintptr_t>(i));
    auto* list = widget<OwnerDrawnList>(30);
    ASSERT_NE(list, nullptr);
    list->grab();  // paints
    EXPECT_EQ(dialog.drawnRows, (std::vector<int>{0, 1, 2}));

    const QPointF at(5, 18 + 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    EXPECT_EQ(last(), (Notification{30, notify::SelChange}));
    EXPECT_EQ(model.getCurSel(), 1);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &down);
    EXPECT_EQ(model.getCurSel(), 2);
}

TEST_F(ControlInputTest, ComboBoxesPickAndType) {
    auto* models = widget<QComboBox>(41);
    ASSERT_EQ(models->count(), 3);
    EXPECT_FALSE(models->isEditable());
    emit models->activated(2);
    EXPECT_EQ(last(), (Notification{41, notify::SelChange}));
    EXPECT_EQ(dialog.item<ComboBox>(41)->getCurSel(), 2);
    EXPECT_EQ(dialog.itemText(41), "Pellora");

    auto* devices = widget<QComboBox>(40);
    ASSERT_TRUE(devices->isEditable());
    devices->lineEdit()->setText("ID 5");
    emit devices->lineEdit()->textEdited("ID 5");
    EXPECT_EQ(last(), (Notification{40, notify::EditChange}));
    EXPECT_EQ(dialog.itemText(40), "ID 5");
    EXPECT_EQ(dialog.item<ComboBox>(40)->getCurSel(), -1);

    dialog.item<ComboBox>(40)->selectString(-1, "ID 12");
    EXPECT_EQ(devices->currentIndex(), 3);
    EXPECT_EQ(devices->lineEdit()->text(), "ID 12");
}

TEST_F(ControlInputTest, SpinArrowsScrollLineUpAndDown) {
    Control* spin = dialog.control(50);
    ASSERT_NE(spin, nullptr);
    QWidget* arrows = widgetOf<QWidget>(*spin);
    arrows->findChild<QToolButton*>("up")->click();
    arrows->findChild<QToolButton*>("down")->click();
    EXPECT_EQ(dialog.scrolls, (std::vector<std::uint16_t>{scroll::LineUp, scroll::LineDown}));
}

TEST_F(ControlInputTest, ProgressStaticTextAndVisibilityFollowTheObjects) {
    dialog.item<ProgressBar>(51)->setRange(0, 2000);
    dialog.item<ProgressBar>(51)->setPosition(500);
    EXPECT_EQ(widget<QProgressBar>(51)->maximum(), 2000);
    EXPECT_EQ(widget<QProgressBar>(51)->value(), 500);

    dialog.setItemText(10, "Bytes: 500");
    EXPECT_EQ(widget<QLabel>(10)->text(), "Bytes: 500");

    dialog.control(10)->show(false);
    EXPECT_FALSE(widget<QLabel>(10)->isVisible());
    dialog.control(10)->show(true);
    EXPECT_TRUE(widget<QLabel>(10)->isVisible());
}

TEST_F(ControlInputTest, EnterPressesTheDefaultButtonAndTheCloseBoxCancels) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widgetOf<QDialog>(dialog), &enter);
    EXPECT_EQ(last(), (Notification{IDOK, notify::ButtonClicked}));
    EXPECT_FALSE(widgetOf<QDialog>(dialog)->isVisible());  // a modeless dialog ends hidden

    dialog.show(true);
    ASSERT_TRUE(waitUntil([&] { return widgetOf<QDialog>(dialog)->isVisible(); }));
    widgetOf<QDialog>(dialog)->close();
    EXPECT_EQ(last(), (Notification{IDCANCEL, notify::ButtonClicked}));
    EXPECT_TRUE(dialog.exists());  // the dialog object decides; it only hid itself

    dialog.show(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    dialog.commands.clear();
    QCoreApplication::sendEvent(widgetOf<QDialog>(dialog), &escape);
    EXPECT_EQ(last(), (Notification{IDCANCEL, notify::ButtonClicked}));
}

// The keyboard on a dialog that has the focus: keys go to the focused widget, Alt keys
// through the dialog's shortcuts, as typed.
class DialogKeyboardTest : public QtAppTest {
protected:
    void open(unsigned templateId, const std::string& resources) {
        loadResources(resources);
        dialog = std::make_unique<RecordingDialog>(templateId);
        ASSERT_TRUE(dialog->create(0, true));
        QWidget* window = widgetOf<QWidget>(*dialog);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return window->isVisible() && QApplication::activeWindow() == window; }));
    }
    void TearDown() override {
        if (dialog != nullptr) dialog->destroyWindow();
    }

    QWidget* widget(unsigned id) {
        Control* control = dialog->control(id);
        return control != nullptr ? widgetOf<QWidget>(*control) : nullptr;
    }
    void focus(unsigned id) {
        widget(id)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return focused() == id; }));
    }
    // The id of the control that has the focus (a combo box's line edit counts as the box).
    unsigned focused() {
        for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
            for (Handle child : dialog->children()) {
                Window* control = app->find(child);
                if (control != nullptr && widgetOf<QWidget>(*control) == w) return control->id();
            }
        }
        return 0;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    std::vector<unsigned> checkedRadios(const std::vector<unsigned>& ids) {
        std::vector<unsigned> checked;
        for (unsigned id : ids) {
            EXPECT_EQ(dialog->item<Button>(id)->isChecked(), static_cast<QRadioButton*>(widget(id))->isChecked())
                << "radio " << id << " shows its object's mark";
            if (dialog->item<Button>(id)->isChecked()) checked.push_back(id);
        }
        return checked;
    }
    Notification last() const { return dialog->commands.empty() ? Notification{0, 0xFFFF} : dialog->commands.back(); }

    std::unique_ptr<RecordingDialog> dialog;
};

TEST_F(DialogKeyboardTest, ArrowKeysMoveThroughTheRadioGroupAndCheckTheButtonTheyReach) {
    // A, B and C (20 to 22) are one group; the check box after them starts the next.
    open(500, TEST_RESOURCES);
    dialog->item<Button>(20)->userClick();
    focus(20);
    dialog->commands.clear();

    const struct {
        Qt::Key key;
        unsigned reached;
    } moves[] = {
        {Qt::Key_Down, 21}, {Qt::Key_Right, 22},
        {Qt::Key_Down, 20},  // round the end of the group, not on to the check box
        {Qt::Key_Up, 22},   {Qt::Key_Left, 21},
    };
    for (const auto& move : moves) {
        press(move.key);
        EXPECT_EQ(focused(), move.reached);
        EXPECT_EQ(checkedRadios({20, 21, 22}), std::vector<unsigned>{move.reached});
        EXPECT_EQ(last(), (Notification{move.reached, notify::ButtonClicked}));
    }
    EXPECT_FALSE(dialog->item<Button>(23)->isChecked());

    // A disabled button is passed over.
    dialog->enableItem(22, false);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), 20u);
    EXPECT_EQ(checkedRadios({20, 21, 22}), std::vector<unsigned>{20});
}

TEST_F(DialogKeyboardTest, TheRadioGroupIsOneTabStopAtItsCheckedButton) {
    open(500, TEST_RESOURCES);
    // Nothing checked yet: Tab enters the group at its first button, and checks nothing.
    focus(12);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 20u);
    EXPECT_TRUE(dialog->commands.empty());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 23u);  // B and C are no Tab stops

    dialog->item<Button>(22)->userClick();
    focus(12);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 22u);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 23u);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), 22u);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), 12u);
    EXPECT_EQ(checkedRadios({20, 21, 22}), std::vector<unsigned>{22});

    // With the checked button disabled, Tab stops at the first one that can take the focus.
    dialog->enableItem(22, false);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 20u);
}

TEST_F(DialogKeyboardTest, OnlyRadioButtonsCountInTheirGroup) {
    constexpr unsigned kCom1 = ids::kIdcCom1;
    // The serial ports COM1 to COM4 (105 to 108) share their group with the device boxes
    // beside them (111 to 114), which have no group style of their own.
    open(ids::kIddInterface, TOSQUEL_MODULE);
    dialog->item<Button>(kCom1 + 2)->userClick();
    focus(kCom1 + 2);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), kCom1 + 3);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), kCom1);
    EXPECT_EQ(checkedRadios({kCom1, kCom1 + 1, kCom1 + 2, kCom1 + 3}), std::vector<unsigned>{kCom1});
    EXPECT_EQ(last(), (Notification{kCom1, notify::ButtonClicked}));

    // Tab leaves the group for the first device box.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), ids::kIdcComDevice1);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), kCom1);
}

TEST_F(DialogKeyboardTest, ALabelsMnemonicFocusesTheControlAfterIt) {
    // Parameters: "&Device:" before the device box (192), "&Model:" before the model (191).
    open(ids::kIddParameters, TOSQUEL_MODULE);
    QLabel* device = nullptr;
    for (auto* label : widget(ids::kIdcParamDevice)->parentWidget()->findChildren<QLabel*>()) {
        if (label->text() == "&Device:") device = label;
    }
    ASSERT_NE(device, nullptr) << "the label keeps its mnemonic mark, which it draws underlined";
    EXPECT_EQ(device->buddy(), widget(ids::kIdcParamDevice));

    focus(IDOK);
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(focused(), ids::kIdcParamModel);
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(focused(), ids::kIdcParamDevice);
    EXPECT_TRUE(dialog->commands.empty());  // focus only: nothing chosen, nothing pressed

    // A control that cannot take the focus is passed over for the next one.
    dialog->enableItem(ids::kIdcParamModel, false);
    focus(IDOK);
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(focused(), ids::kIdcParamAutodetect);
}

// Up and Down in an edit field reach the dialog with the field that has the focus, so a
// dialog can step the value there.
TEST_F(DialogKeyboardTest, UpAndDownInAnEditFieldReachTheDialogWithTheField) {
    open(500, TEST_RESOURCES);
    focus(11);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    const Handle edit = dialog->control(11)->handle();
    EXPECT_EQ(dialog->arrows, (std::vector<RecordingDialog::Arrow>{{edit, true}, {edit, false}}));
}

}  // namespace
}  // namespace platform::qt::testing

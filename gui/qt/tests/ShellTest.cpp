// The Qt shell: message box answers, file filters, clipboard, wait cursor.
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "QtAppTest.h"
#include "platform/Messages.h"

namespace platform::qt::testing {
namespace {

class ShellTest : public QtAppTest {};

// One box: the buttons offered, the standard button clicked, and the value messageBox must return
// for it.
struct BoxCase {
    MessageButtons buttons;
    QMessageBox::StandardButton clicked;
    int answer;
};

TEST_F(ShellTest, MessageBoxAnswersWithTheButtonClicked) {
    const BoxCase cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, IDOK},
        {MessageButtons::OkCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::YesNo, QMessageBox::Yes, IDYES},
        {MessageButtons::YesNo, QMessageBox::No, IDNO},
        {MessageButtons::YesNoCancel, QMessageBox::Cancel, IDCANCEL},
        {MessageButtons::RetryCancel, QMessageBox::Retry, IDRETRY},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Ignore, IDIGNORE},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Abort, IDABORT},
    };
    for (const BoxCase& c : cases) {
        QString shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        int buttonCount = 0;
        // Armed before the blocking messageBox call. Once the box is visible, the poll records its
        // text, icon and button count, then clicks the case's button. If the box lacks that
        // button, nothing is clicked.
        whenBoxShows([&](QMessageBox& box) {
            shownText = box.text();
            shownIcon = box.icon();
            buttonCount = static_cast<int>(box.buttons().size());
            if (QAbstractButton* b = box.button(c.clicked)) b->click();
        });
        const int answer = messageBox("Overwrite <b>file</b>?", "Question", MessageIcon::Question, c.buttons);
        EXPECT_EQ(answer, c.answer) << static_cast<int>(c.clicked);
        // The text comes through unchanged, markup characters included.
        EXPECT_EQ(shownText, "Overwrite <b>file</b>?");
        EXPECT_EQ(shownIcon, QMessageBox::Question);
        // Expected button count: 1 for Ok, 3 for YesNoCancel and AbortRetryIgnore, 2 for the other
        // sets.
        EXPECT_EQ(
            buttonCount,
            c.buttons == MessageButtons::Ok
                ? 1
                : (c.buttons == MessageButtons::YesNoCancel || c.buttons == MessageButtons::AbortRetryIgnore ? 3 : 2));
    }
}

// Enter on a confirmation before the controller is changed (warning icon) keeps it as it
// is; other boxes keep their first button as the default.
TEST_F(ShellTest, ConfirmationsThatChangeTheDeviceDefaultToNo) {
    // One box: its icon and buttons, and the standard button that must be the default.
    struct DefaultCase {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::StandardButton expected;
    };
    // With a Warning icon, YesNo defaults to No and OkCancel to Cancel, while RetryCancel keeps
    // Retry. The Question and Error boxes keep their first button.
    const DefaultCase cases[] = {
        {MessageIcon::Warning, MessageButtons::YesNo, QMessageBox::No},
        {MessageIcon::Warning, MessageButtons::OkCancel, QMessageBox::Cancel},
        {MessageIcon::Warning, MessageButtons::RetryCancel, QMessageBox::Retry},
        {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Yes},
        {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Ok},
    };
    for (const DefaultCase& c : cases) {
        QAbstractButton* shownDefault = nullptr;
        QAbstractButton* expected = nullptr;
        whenBoxShows([&](QMessageBox& box) {
            shownDefault = box.defaultButton();
            expected = box.button(c.expected);
            // Clicking the expected button ends the box, so messageBox returns and the next case
            // can run.
            box.button(c.expected)->click();
        });
        messageBox("Write the reference positions?", "Confirm", c.icon, c.buttons);
        EXPECT_NE(expected, nullptr);
        EXPECT_EQ(shownDefault, expected) << static_cast<int>(c.buttons);
    }
}

TEST_F(ShellTest, ResourceFiltersBecomeQtFilters) {
    // Description and pattern pairs separated by "|" become "description (patterns)" joined with
    // ";;". Semicolons inside a pattern become spaces, and a description that already shows its
    // pattern is not given it twice. Empty input, or a description without a pattern, gives an
    // empty string.
    const std::pair<std::string, QString> cases[] = {
        {"FRAM image (*.bin)|*.bin|All files (*.*)|*.*||", "FRAM image (*.bin);;All files (*.*)"},
        {"Firmware|*.hex;*.mot||", "Firmware (*.hex *.mot)"},
        {"Text files|*.txt|", "Text files (*.txt)"},
        {"", ""},
        {"Broken", ""},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(QtShell::toQtFilter(filter), expected) << filter;
}

TEST_F(ShellTest, ClipboardKeepsTheText) {
    // The CR LF line ends must survive the round trip.
    shell.setClipboardText("Event counters\r\nDoor 12\r\n");
    EXPECT_EQ(shell.clipboardText(), "Event counters\r\nDoor 12\r\n");
}

// Only leaving the outer scope removes the wait cursor. A further endWaitCursor with no cursor set
// leaves none rather than failing.
TEST_F(ShellTest, WaitCursorNestsAndUnbalancedEndsAreHarmless) {
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    shell.endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace platform::qt::testing

// Shell services as the program uses them.
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

class ShellTest : public HeadlessAppTest {};

// Each WaitCursor raises the shell's depth and its destructor lowers it again, so the depth
// follows nested scopes exactly.
TEST_F(ShellTest, WaitCursorsNestAndEndWithTheirScope) {
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(shell.waitCursorDepth(), 2);
        }
        EXPECT_EQ(shell.waitCursorDepth(), 1);
    }
    EXPECT_EQ(shell.waitCursorDepth(), 0);
}

// With nobody answering, messageBox returns Cancel when it is offered. Otherwise it returns No for
// Yes/No, Abort for Abort/Retry/Ignore, and OK for a lone OK.
TEST_F(ShellTest, UnansweredBoxesGetTheAnswerThatChangesLeast) {
    struct Case {
        MessageButtons buttons;
        int answer;
    };
    const Case cases[] = {{MessageButtons::Ok, IDOK},
                          {MessageButtons::OkCancel, IDCANCEL},
                          {MessageButtons::YesNo, IDNO},
                          {MessageButtons::YesNoCancel, IDCANCEL},
                          {MessageButtons::RetryCancel, IDCANCEL},
                          {MessageButtons::AbortRetryIgnore, IDABORT}};
    for (const auto& c : cases) {
        EXPECT_EQ(messageBox("Question", "Caption", MessageIcon::Question, c.buttons), c.answer);
    }
    // Each call is recorded, so the shell holds one box per case.
    EXPECT_EQ(shell.boxes().size(), std::size(cases));
}

}  // namespace
}  // namespace platform::testing

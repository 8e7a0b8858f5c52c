// How boxes and file dialogs are answered with nobody at the screen: the answer, where the
// text goes, and whether the run fails.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/BoxPolicy.h"
#include "cli/Console.h"
#include "platform/Messages.h"

namespace cli {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;

struct BoxCase {
    MessageIcon icon;
    MessageButtons buttons;
    bool confirm;  // --yes
    int answer;
    const char* out;
    const char* err;
    bool failed;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "icon " << static_cast<int>(c.icon) << ", buttons " << static_cast<int>(c.buttons)
        << (c.confirm ? ", --yes" : "");
}

class BoxAnswerTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxAnswerTest, AnswersPrintsAndFailsByKind) {
    const BoxCase& c = GetParam();
    std::ostringstream out, err;
    Console console(out, err, false);
    BoxPolicy policy(console, c.confirm);
    EXPECT_EQ(policy.answer({0, "Text", "Caption", c.icon, c.buttons}), c.answer);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(policy.failed(), c.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAnswerTest,
    ::testing::Values(
        // Questions, by their buttons: Yes or OK with --yes; declined without, which fails the run.
        BoxCase{MessageIcon::Question, MessageButtons::YesNo, false, platform::IDNO, "",
                "Caption: Text\n[answered No; run with --yes to confirm]\n", true},
        BoxCase{MessageIcon::Question, MessageButtons::YesNo, true, platform::IDYES, "",
                "Caption: Text\n[answered Yes (--yes)]\n", false},
        BoxCase{MessageIcon::Question, MessageButtons::OkCancel, false, platform::IDCANCEL, "",
                "Caption: Text\n[answered Cancel; run with --yes to confirm]\n", true},
        BoxCase{MessageIcon::Question, MessageButtons::OkCancel, true, platform::IDOK, "",
                "Caption: Text\n[answered OK (--yes)]\n", false},
        BoxCase{MessageIcon::Question, MessageButtons::YesNoCancel, false, platform::IDCANCEL, "",
                "Caption: Text\n[answered Cancel; run with --yes to confirm]\n", true},
        // A confirmation with the warning icon is a question too.
        BoxCase{MessageIcon::Warning, MessageButtons::YesNo, true, platform::IDYES, "",
                "Caption: Text\n[answered Yes (--yes)]\n", false},
        BoxCase{MessageIcon::Warning, MessageButtons::YesNo, false, platform::IDNO, "",
                "Caption: Text\n[answered No; run with --yes to confirm]\n", true},
        // Errors, warnings and Retry end the function cautiously and fail the run, --yes or not.
        BoxCase{MessageIcon::Error, MessageButtons::Ok, true, platform::IDOK, "", "Caption: Text\n", true},
        BoxCase{MessageIcon::Warning, MessageButtons::RetryCancel, true, platform::IDCANCEL, "", "Caption: Text\n",
                true},
        BoxCase{MessageIcon::None, MessageButtons::RetryCancel, false, platform::IDCANCEL, "", "Caption: Text\n", true},
        // Information goes to standard output; a plain box to standard error; neither fails.
        BoxCase{MessageIcon::Information, MessageButtons::Ok, false, platform::IDOK, "Caption: Text\n", "", false},
        BoxCase{MessageIcon::None, MessageButtons::Ok, false, platform::IDOK, "", "Caption: Text\n", false}));

TEST(BoxPolicyTest, FileDialogsGetTheGivenPathsInOrderThenFail) {
    std::ostringstream out, err;
    Console console(out, err, false);
    BoxPolicy policy(console, false);
    policy.giveFiles({"/tmp/a.fram", "/tmp/b.fram"});
    platform::FileDialogRequest request;
    request.title = "Save FRAM Image";
    EXPECT_EQ(policy.answerFile(request), "/tmp/a.fram");
    EXPECT_EQ(policy.answerFile(request), "/tmp/b.fram");
    EXPECT_FALSE(policy.failed());
    EXPECT_EQ(policy.answerFile(request), std::nullopt);
    EXPECT_TRUE(policy.failed());
    EXPECT_EQ(err.str(), "Save FRAM Image: no file was given for this on the command line\n");
}

}  // namespace
}  // namespace cli

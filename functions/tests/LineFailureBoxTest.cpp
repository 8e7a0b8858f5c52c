// Frames are written as adjacent literals, one per field, which the formatter would
// break onto a line each.
// clang-format off
// The box of a failed request: its text by the kind of failure, the two status
// characters from where the family's replies hold them, and the technician's choice.
#include "functions/LineFailureBox.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/FunctionIds.h"

namespace functions {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

class LineFailureBoxTest : public testing::FunctionWindowTest {};

TEST_F(LineFailureBoxTest, TextByFailureWithTheStatusWhereTheFamilysRepliesHoldIt) {
    const std::string status = text(ids::kIdsLineFailureStatus);
    struct Case {
        protocol::LineError error;
        Bytes reply;
        int family;
        std::string text;
    };
    const Case cases[] = {
        {protocol::LineError::Checksum, bytes("\x85" "123500"), protocol::kModelTessiva, text(ids::kIdsLineFailureChecksum)},
        {protocol::LineError::Status, bytes("\x85" "125107" "8A1F"), protocol::kModelVarnis, platform::formatText(status, '0', '7')},
        {protocol::LineError::Status, bytes("\xBF" "A03" "8A1F"), protocol::kModelPellora, platform::formatText(status, '0', '3')},
        // A reply too short to hold its status never reads past its end.
        {protocol::LineError::Status, bytes("\x85" "12"), protocol::kModelTessiva, platform::formatText(status, '?', '?')},
        {protocol::LineError::Timeout, {}, protocol::kModelTessiva, text(ids::kIdsLineFailureTimeout)},
        // The reply's form is not the model's: the wrong model is named as the likely cause.
        {protocol::LineError::Status, bytes("\x85" "A03" "8A1F"), protocol::kModelVarnis,
         platform::formatText(text(ids::kIdsLineFailureWrongForm), "letter", std::string("Varnis"), "numeric")},
        {protocol::LineError::Status, bytes("\xBF" "125107" "8A1F"), protocol::kModelPellora,
         platform::formatText(text(ids::kIdsLineFailureWrongForm), "numeric", std::string("Pellora"), "letter")},
    };
    for (const Case& c : cases) {
        shell.clearLog();
        EXPECT_FALSE(askRetryAfter(c.error, c.reply, c.family));  // unanswered: Cancel
        ASSERT_EQ(shell.boxes().size(), 1u);
        EXPECT_EQ(shell.boxes()[0].text, c.text);
        EXPECT_EQ(shell.boxes()[0].caption, text(ids::kIdsLineFailureCaption));
        EXPECT_EQ(shell.boxes()[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(shell.boxes()[0].buttons, platform::MessageButtons::RetryCancel);
    }
    shell.answerBox(platform::IDRETRY);
    EXPECT_TRUE(askRetryAfter(protocol::LineError::Timeout, {}, protocol::kModelTessiva));
}

}  // namespace
}  // namespace functions

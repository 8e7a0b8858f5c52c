// The reset of the operator panel's passwords against a simulated controller: the two
// commands with the profile's reset value, the confirmation, Retry and Cancel, the modem
// lines at the end and a reply that comes too late.
#include "functions/CResetUIPasswords.h"
#include "functions/PasswordResetValue.h"
#include "functions/testing/ModelessFunctionTest.h"
#include "platform/TextFormat.h"
#include "platform/comm/VirtualWireEnd.h"
#include "protocol/JB_V24.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "sim/FrameCodec.h"

namespace functions::testing {
namespace {

using Requests = std::vector<std::string>;

// Runs CResetUIPasswords through runFunction; each test queues box answers on shell first and
// afterwards reads back the requests, the boxes and the idle flags.
class ResetPasswordsTest : public ModelessFunctionTest {
protected:
    bool runReset(std::function<void()> eachStep = {}) {
        // The function runs against address 0x85 as a Varnis-family controller, the address each
        // test reads with requestsTo; eachStep goes to runFunction unchanged.
        return runFunction(new CResetUIPasswords, 0x85, protocol::kModelVarnis, std::move(eachStep));
    }
};

TEST_F(ResetPasswordsTest, ConfirmedResetSendsBothCommandsWithTheDefaultValueAndDropsTheModemLines) {
    auto& device = addDevice("controller:5:halvex");
    // Box answers are used in the order the boxes appear: Yes for the confirmation, then the
    // callback below for the success box.
    shell.answerBox(platform::IDYES);
    bool linesLowAtBox = false;
    // Checked from inside the success box, so it shows that DTR and RTS are already low before
    // that box closes.
    shell.answerBox([&](const platform::MessageBoxRequest&) {
        // The line is still open while the success is shown.
        linesLowAtBox = protocol::Line::newestOpen() != nullptr && !wire.farEnd().peerDtr() && !wire.farEnd().peerRts();
        return platform::IDOK;
    });
    ASSERT_TRUE(runReset());
    // Each command is its prefix followed by the reset value; with no value set in the profile,
    // 6381 is sent.
    EXPECT_EQ(requestsTo(0x85), (Requests{"10346381", "10366381"}));
    EXPECT_EQ(device.state().passwordResets, 1u);
    EXPECT_EQ(boxTexts(), (Requests{text(ids::kIdsConfirmPasswordReset), text(ids::kIdsPasswordsReset)}));
    EXPECT_EQ(shell.boxes()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(linesLowAtBox);
    // The idle flag is cleared once when the function starts and set back once when it ends.
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(protocol::Line::openLines().empty());
}

TEST_F(ResetPasswordsTest, TheValueComesFromTheProfile) {
    // A four-digit value is accepted and written to the profile, as the last check reads back.
    ASSERT_TRUE(setPasswordResetValue("0042"));
    addDevice("controller:5:halvex");
    shell.answerBox(platform::IDYES);
    ASSERT_TRUE(runReset());
    EXPECT_EQ(requestsTo(0x85), (Requests{"10340042", "10360042"}));
    EXPECT_EQ(winApp().getProfileString(text(ids::kIdsSectionMaintenance), text(ids::kIdsValuePasswordReset), ""),
              "0042");
}

TEST_F(ResetPasswordsTest, AValueThatIsNotFourDigitsIsNeitherStoredNorSent) {
    EXPECT_FALSE(setPasswordResetValue("123"));
    EXPECT_FALSE(setPasswordResetValue("12a4"));
    EXPECT_EQ(passwordResetValue(), "6381");
    // Edited by hand in the settings file.
    winApp().writeProfileString(text(ids::kIdsSectionMaintenance), text(ids::kIdsValuePasswordReset), "63 81");
    addDevice("controller:5:halvex");
    // runReset still returns true: the function ends after showing the error.
    ASSERT_TRUE(runReset());
    EXPECT_TRUE(requests().empty());
    // The invalid value is caught before the confirmation, so this message is the only box and no
    // command goes out.
    EXPECT_EQ(boxTexts(), Requests{platform::formatText(text(ids::kIdsPasswordResetValueInvalid), "63 81")});
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

TEST_F(ResetPasswordsTest, DecliningSendsNothingAndEnds) {
    addDevice("controller:5:halvex");
    // After No, nothing is sent and the function still ends with the idle flag restored.
    shell.answerBox(platform::IDNO);
    ASSERT_TRUE(runReset());
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

TEST_F(ResetPasswordsTest, RetryAfterATimeOutOnTheSecondCommandResendsTheSecond) {
    // The device stays silent to the second command once, so the first command succeeds and only
    // the second times out.
    auto& device = addDevice("controller:5:halvex:silent@1036#once");
    shell.answerBox(platform::IDYES);
    shell.answerBox(platform::IDRETRY);
    ASSERT_TRUE(runReset());
    // Retry resends only the command that timed out, and the device counts a single reset.
    EXPECT_EQ(requestsTo(0x85), (Requests{"10346381", "10366381", "10366381"}));
    EXPECT_EQ(device.state().passwordResets, 1u);
    EXPECT_EQ(boxTexts(), (Requests{text(ids::kIdsConfirmPasswordReset), text(ids::kIdsLineFailureTimeout),
                                    text(ids::kIdsPasswordsReset)}));
}

TEST_F(ResetPasswordsTest, CancelAfterARefusalEnds) {
    // The device answers the first command with status 05.
    addDevice("controller:5:halvex:status=05@1034");
    shell.answerBox(platform::IDYES);
    shell.answerBox(platform::IDCANCEL);
    ASSERT_TRUE(runReset());
    // After Cancel the second command is never sent.
    EXPECT_EQ(requestsTo(0x85), Requests{"10346381"});
    EXPECT_EQ(boxTexts()[1], platform::formatText(text(ids::kIdsLineFailureStatus), '0', '5'));
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

TEST_F(ResetPasswordsTest, ALateSecondReplyAfterSuccessChangesNothing) {
    addDevice("controller:5:halvex");
    shell.answerBox(platform::IDYES);
    // While the success box is up, another valid reply arrives.
    shell.answerBox([&](const platform::MessageBoxRequest&) {
        // A well-formed frame from address 0x85, written by the far end while the success box is
        // still up.
        const std::string late =
            "\x85"
            "103600";
        wire.farEnd().write(sim::encodeFrame(std::vector<std::uint8_t>(late.begin(), late.end())));
        return platform::IDOK;
    });
    ASSERT_TRUE(runReset());
    // The late frame causes no further request and no third box.
    EXPECT_EQ(requestsTo(0x85).size(), 2u);
    EXPECT_EQ(shell.boxes().size(), 2u);
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace functions::testing

// The self-test display against simulated controllers: the request of each form, the
// eight fields as the technician reads them, a short reply, and Retry after a time-out.
#include "functions/CSelftestDisplay.h"

#include "functions/FunctionStatus.h"
#include "functions/testing/FunctionWindowTest.h"
#include "protocol/JB_V24.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/SelfTestIds.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/FrameCodec.h"

namespace functions::testing {
namespace {

using Fields = std::vector<std::string>;

// Drives CSelftestDisplay as a modal dialog against simulated controllers on the test line and
// collects the eight field texts once the dialogue settles.
class SelftestDisplayTest : public FunctionWindowTest {
protected:
    // Parses a controller description, adds a simulated device for it to the line and returns that
    // device's state, which a test can change before the dialog runs.
    sim::ControllerState& addDevice(const std::string& description) {
        const auto parsed = sim::parseControllerDescription(description);
        EXPECT_TRUE(parsed) << parsed.error();
        return line.add(std::make_unique<sim::ControllerDevice>(*parsed)).state();
    }

    // Opens the dialog, reads its fields once the reply is shown, and closes it.
    Fields showResult(std::uint8_t address, int family) {
        CSelftestDisplay dialog(address, family);
        Fields shown;
        // The listener sees every status change; fields are read only on Settled, when the reply
        // is on screen, and Escape then ends doModal.
        setFunctionListener([&](platform::Window&, FunctionStatus status) {
            if (status != FunctionStatus::Settled) return;
            for (unsigned id : CSelftestDisplay::fieldControls()) shown.push_back(dialog.itemText(id));
            stopDevices();
            dialog.userPressEscape();
        });
        // Devices start before doModal so that their replies are handled inside the modal loop.
        runDevices();
        dialog.doModal();
        // The listener captures dialog and shown by reference, so it is cleared before they go out
        // of scope; pump then handles whatever is still queued.
        setFunctionListener({});
        pump();
        return shown;
    }

    // Result texts are consecutive ids starting at kIdsSelfTestResultFirst, so code 3 gives the
    // text three ids after it.
    static std::string resultText(unsigned code) { return text(ids::kIdsSelfTestResultFirst + code); }
};

// One form case: the device description, the address and model family passed to the dialog, and
// the single request expected at that address.
struct FormCase {
    const char* device;
    std::uint8_t address;
    int family;
    const char* request;
};

class SelftestFormTest : public SelftestDisplayTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SelftestFormTest, EachFamilyAsksInItsFormAndShowsTheResult) {
    const FormCase& c = GetParam();
    addDevice(c.device);
    const Fields shown = showResult(c.address, c.family);
    EXPECT_EQ(requestsTo(c.address), std::vector<std::string>{c.request});
    // The simulated controller passed: 16 tests, none failed, 123456 minutes.
    EXPECT_EQ(shown, (Fields{resultText(0), "16", "0", "123456", "--------", "--", "--", "--"}));
}

// Tessiva and Varnis ask with 1241, Pellora with F00.
INSTANTIATE_TEST_SUITE_P(Forms, SelftestFormTest,
                         ::testing::Values(FormCase{"controller:5:irlend", 0x85, protocol::kModelTessiva, "1241"},
                                           FormCase{"controller:6:halvex", 0x86, protocol::kModelVarnis, "1241"},
                                           FormCase{"controller:7:jostra", 0x87, protocol::kModelPellora, "F00"}));

struct FieldCase {
    const char* name;
    Fields shown;  // the seven fields after the result text, for the reply below
    sim::SelfTestResult result;
};

class SelftestFieldTest : public SelftestDisplayTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SelftestFieldTest, FieldsShowTheReplyAsTheTechnicianReadsIt) {
    const FieldCase& c = GetParam();
    // The device's self-test result is replaced by the case's reply before the dialog opens.
    addDevice("controller:3:halvex").selfTest = c.result;
    const Fields shown = showResult(0x83, protocol::kModelVarnis);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_FALSE(shown[0].empty());
    // Codes are clamped to kSelfTestKnownResults, so 9999 gets the same text as any code at or
    // above that limit.
    EXPECT_EQ(shown[0], resultText(std::min<unsigned>(c.result.resultCode, ids::kSelfTestKnownResults)));
    EXPECT_EQ(Fields(shown.begin() + 1, shown.end()), c.shown);
}

// Numbers show in decimal, 0x10 as 16 and 0xFFFF as 65535, and deviations keep their sign. A reply
// code of 00 shows as dashes. In FailedWithZeroFields the two 32-bit values of 0 also show as
// dashes, while a zero deviation shows 0.
const FieldCase kFieldCases[] = {
    // A pass hides the failing value and the deviations whatever the reply holds there.
    FieldCase{
        "Passed", {"16", "0", "--------", "--------", "--", "--", "--"}, {0, 0x10, 0, 0, 0x12345678, -1, -128, "00"}},
    FieldCase{"FailedWithNegativeDeviations",
              {"65535", "2", "10", "300", "-1", "-128", "4B"},
              {3, 0xFFFF, 2, 0x0000000A, 300, -1, -128, "4B"}},
    FieldCase{
        "FailedWithZeroFields", {"0", "0", "--------", "--------", "0", "127", "--"}, {1, 0, 0, 0, 0, 0, 127, "00"}},
    // Codes without a text of their own show the text for unknown codes.
    FieldCase{"UnknownResultCode", {"1", "1", "1", "1", "1", "1", "ZZ"}, {9999, 1, 1, 1, 1, 1, 1, "ZZ"}}};

// Each test is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Replies, SelftestFieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& c) { return std::string(c.param.name); });

TEST_F(SelftestDisplayTest, ShortReplyFillsWhatItHoldsAndLeavesTheRestEmpty) {
    // A valid frame whose data ends inside the first 32-bit count.
    CSelftestDisplay dialog(0x83, protocol::kModelVarnis);
    Fields shown;
    setFunctionListener([&](platform::Window&, FunctionStatus status) {
        if (status != FunctionStatus::Settled) return;
        for (unsigned id : CSelftestDisplay::fieldControls()) shown.push_back(dialog.itemText(id));
        dialog.userPressEscape();
    });
    // The frame is written from a step, so it arrives while the modal loop runs; the assertion
    // fails if no message gets queued.
    step([&] {
        const std::string reply =
            "\x83"
            "124100"
            "0003001000020000";
        wire.farEnd().write(
            sim::encodeFrame(std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size())));
        ASSERT_TRUE(waitForQueuedMessage());
    });
    dialog.doModal();
    setFunctionListener({});
    // The reply fills result, count and failures as 3, 16 and 2; the 32-bit count it cuts off
    // stays empty, and so does every field after it.
    EXPECT_EQ(shown, (Fields{resultText(3), "16", "2", "", "", "", "", ""}));
}

TEST_F(SelftestDisplayTest, RetryAfterATimeOutAsksAgainInTheSameForm) {
    // The device stays silent to the first F00 once, so the single Retry gets an answer.
    addDevice("controller:7:jostra:silent@F00#once");
    shell.answerBox(platform::IDRETRY);
    const Fields shown = showResult(0x87, protocol::kModelPellora);
    EXPECT_EQ(requestsTo(0x87), (std::vector<std::string>{"F00", "F00"}));
    // Only the time-out box is shown, and the answer after Retry still fills all eight fields.
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, text(ids::kIdsLineFailureTimeout));
    EXPECT_EQ(shown.size(), 8u);
}

TEST_F(SelftestDisplayTest, CancelAfterAnErrorLeavesTheFieldsEmpty) {
    // The device answers 1241 with status 07, which the error box must quote.
    addDevice("controller:3:halvex:status=07@1241");
    CSelftestDisplay dialog(0x83, protocol::kModelVarnis);
    Fields shown;
    shell.answerBox([&](const platform::MessageBoxRequest& box) {
        EXPECT_NE(box.text.find("07"), std::string::npos);
        // Queued from the box handler, so it runs after the box returns Cancel; it then reads the
        // fields and closes the dialog.
        step([&] {
            for (unsigned id : CSelftestDisplay::fieldControls()) shown.push_back(dialog.itemText(id));
            stopDevices();
            dialog.userPressEscape();
        });
        return platform::IDCANCEL;
    });
    runDevices();
    dialog.doModal();
    EXPECT_EQ(shown, Fields(8, ""));
    // Cancel sends no second request.
    EXPECT_EQ(requestsTo(0x83), std::vector<std::string>{"1241"});
}

}  // namespace
}  // namespace functions::testing

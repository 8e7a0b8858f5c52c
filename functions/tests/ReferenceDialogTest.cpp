// The reference-position dialogs of the three model families against simulated
// controllers: what is read and shown, spinning, what a write puts on the line, the
// confirmation, Retry, and the range of the reference values.
#include "functions/CReference.h"

#include "functions/FunctionStatus.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/Button.h"
#include "platform/DialogLabels.h"
#include "platform/Edit.h"
#include "platform/Messages.h"
#include "platform/ScrollBar.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ReferenceIds.h"
#include "resources/ids/ShellIds.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"

#include <iterator>
#include <map>

namespace functions::testing {
namespace {

using Texts = std::vector<std::string>;

// One model family's dialog as the tests drive it: the controller that answers for it, the family
// number the dialog is made with, and the four request texts it must send.
struct Family {
    const char* name;
    const char* device;  // a controller of the family
    // 0x80 plus the id in the device description, so ids 3, 4 and 5 give 0x83, 0x84 and 0x85;
    // requestsTo filters the line's traffic by it.
    std::uint8_t address;
    int number;
    // Request texts as requestsTo returns them, without the address byte: two reads, then two
    // writes whose data follows the command.
    const char* readOffsets;
    const char* readValues;
    const char* writeOffsets;
    const char* writeValues;
    // Whether an unacceptable offset stops the write (Strict) or is replaced by the stored offset
    // (Lenient), as ReferenceUnacceptedTest checks.
    OffsetReading reading;
};

// Tessiva and Varnis share command texts but differ in controller and offset count (11 against
// 27); Pellora has its own letter commands and nine offsets.
const Family kPellora{"Pellora", "controller:3:jostra", 0x83, protocol::kModelPellora, "A01", "A02", "A03",
                      "A04",     OffsetReading::Strict};
const Family kTessiva{"Tessiva", "controller:4:irlend", 0x84, protocol::kModelTessiva, "1250", "1252", "1251",
                      "1253",    OffsetReading::Lenient};
const Family kVarnis{"Varnis", "controller:5:halvex", 0x85, protocol::kModelVarnis, "1250", "1252", "1251",
                     "1253",   OffsetReading::Lenient};
// The parameter list of ReferenceFamilyTest, in the order its tests are instantiated.
const Family* const kFamilies[] = {&kPellora, &kTessiva, &kVarnis};

class ReferenceDialogTest : public FunctionWindowTest {
protected:
    // Parses a description such as "controller:3:jostra" and puts the controller on the simulated
    // line. The returned state lets a test seed offsets and references before the dialog reads
    // them, and check them after a write.
    sim::ControllerState& addDevice(const std::string& description) {
        const auto parsed = sim::parseControllerDescription(description);
        EXPECT_TRUE(parsed) << parsed.error();
        return line.add(std::make_unique<sim::ControllerDevice>(*parsed)).state();
    }

    // Runs the family's dialog for its controller; `act` runs once the set is shown.
    // Returns how the dialog ended.
    int run(const Family& family, const std::function<void(ReferenceDialog&)>& act) {
        const auto dialog = makeReferenceDialog(family.address, family.number);
        bool acted = false;
        // The first Settled status means the set has been read and shown; acted keeps any later
        // Settled from running act a second time.
        setFunctionListener([&](platform::Window&, FunctionStatus status) {
            if (status != FunctionStatus::Settled || acted) return;
            acted = true;
            step([&] { act(*dialog); });
        });
        // The controllers must be answering before doModal starts its loop, or the reads would get
        // no replies.
        runDevices();
        const int result = dialog->doModal();
        // The listener captures acted and dialog by reference, so it is removed before this frame
        // ends; pump then lets queued work finish after the devices stop.
        setFunctionListener({});
        stopDevices();
        pump();
        return result;
    }

    // Closes the dialog after `act`.
    int runAndClose(const Family& family, const std::function<void(ReferenceDialog&)>& act) {
        // For tests that expect no write to end the dialog: Escape after act closes it, so doModal
        // returns.
        return run(family, [&](ReferenceDialog& d) {
            act(d);
            d.userPressEscape();
        });
    }

    // Texts of the offset edits in the order the family's variant lists them, so index k is offset
    // k.
    static Texts offsetTexts(const ReferenceDialog& d) {
        Texts texts;
        for (const ids::SpinIds& entry : d.variant().offsets) texts.push_back(d.itemText(entry.edit));
        return texts;
    }
    static Texts valueTexts(const ReferenceDialog& d) {
        Texts texts;
        for (const ids::SpinIds& entry : d.variant().values) texts.push_back(d.itemText(entry.edit));
        return texts;
    }
    static void type(ReferenceDialog& d, unsigned edit, const std::string& text) {
        d.item<platform::Edit>(edit)->userSetText(text);
    }
    static void spin(ReferenceDialog& d, unsigned spinId, std::uint16_t code) {
        d.item<platform::ScrollBar>(spinId)->userScroll(code);
    }
    static void clickWrite(ReferenceDialog& d) { d.item<platform::Button>(d.variant().writeButton)->userClick(); }

    // Narrows each int to a signed byte, so tests can write offsets as 127, -128 or 0x00.
    static std::vector<std::int8_t> offsetsOf(std::initializer_list<int> values) {
        std::vector<std::int8_t> offsets;
        for (int v : values) offsets.push_back(static_cast<std::int8_t>(v));
        return offsets;
    }
};

TEST_F(ReferenceDialogTest, PelloraShowsTheSetAndWritesBackTheSameDigits) {
    auto& state = addDevice(kPellora.device);
    // Each offset goes on the line as one byte in two hex digits, -1 as FF and -128 as 80, which
    // gives the A03 payload below.
    state.offsets = offsetsOf({0x00, -1, 127, -128, 1, 2, 3, 4, 127});  // 00FF7F80010203047F
    // Each reference value goes as four hex digits: 10 as 000A, 300 as 012C and 65535 as FFFF,
    // which gives the A04 payload.
    state.references = {0x000A, 0x012C, 0xFFFF};
    Texts offsets, values;
    shell.answerBox(platform::IDYES);
    const int result = run(kPellora, [&](ReferenceDialog& d) {
        offsets = offsetTexts(d);
        values = valueTexts(d);
        clickWrite(d);
    });
    // A write whose read back matches ends the dialog with IDOK.
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(offsets, (Texts{"0", "-1", "127", "-128", "1", "2", "3", "4", "127"}));
    EXPECT_EQ(values, (Texts{"10", "300", "65535"}));
    // The write is read back: the set again after its two writes.
    EXPECT_EQ(requestsTo(0x83), (Texts{"A01", "A02",
                                       "A03"
                                       "00FF7F80010203047F",
                                       "A04"
                                       "000A012CFFFF",
                                       "A01", "A02"}));
    // The confirmation comes before anything is written; the report afterwards joins the written
    // and read-back-same texts with a blank line.
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsConfirmReferenceWrite));
    EXPECT_EQ(boxes[0].caption, text(ids::kIdsConfirmCaption));
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(boxes[1].text, text(ids::kIdsReferenceWritten) + "\n\n" + text(ids::kIdsReferenceReadBackSame));
    EXPECT_EQ(boxes[1].caption, text(ids::kIdsAppCaption));
    EXPECT_EQ(boxes[1].icon, platform::MessageIcon::Information);
}

// Each TEST_P on this fixture runs once per family, with the family's name as the test's name.
class ReferenceFamilyTest : public ReferenceDialogTest, public ::testing::WithParamInterface<const Family*> {};

INSTANTIATE_TEST_SUITE_P(Families, ReferenceFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<const Family*>& c) { return std::string(c.param->name); });

TEST_P(ReferenceFamilyTest, ShowsTheOffsetsInItsControlsAndWritesItsCount) {
    const Family* family = GetParam();
    {
        sim::ControllerState& state = addDevice(family->device);
        // Offset k is seeded as k + 1, so each edit's expected text is its position plus one.
        for (std::size_t k = 0; k < state.offsets.size(); ++k) state.offsets[k] = static_cast<std::int8_t>(k + 1);
        state.references = {1, 2, 0xFFFF};
        Texts offsets;
        std::map<unsigned, std::string> byControl;
        shell.answerBox(platform::IDYES);
        EXPECT_EQ(run(*family,
                      [&](ReferenceDialog& d) {
                          offsets = offsetTexts(d);
                          // Ids missing from a family's dialog are skipped, so each map holds only
                          // that family's controls, read before anything is changed.
                          for (unsigned id : {243u, 260u, 218u, 278u, 210u, 197u, 199u, 207u, 208u, 209u, 175u, 195u})
                              if (d.control(id) != nullptr) byControl[id] = d.itemText(id);
                          // The last offset to -1, the first value down to 0 by its spin.
                          type(d, d.variant().offsets.back().edit, "-1");
                          // LineDown takes the first value from 1 to 0, which appears as 0000 in
                          // the values written.
                          spin(d, d.variant().values[0].spin, platform::scroll::LineDown);
                          clickWrite(d);
                      }),
                  platform::IDOK);
        const std::size_t count = state.offsets.size();
        ASSERT_EQ(offsets.size(), count);
        for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(offsets[k], std::to_string(k + 1));
        const Texts sent = requestsTo(family->address);
        // Read offsets, read values, write offsets, write values, then the two reads again.
        ASSERT_EQ(sent.size(), 6u);  // read, write, read back
        EXPECT_EQ(sent[0], family->readOffsets);
        EXPECT_EQ(sent[1], family->readValues);
        // Address byte, command and two digits per offset: 59 bytes for Varnis, 27 for Tessiva.
        EXPECT_EQ(sent[2].size(), std::string(family->writeOffsets).size() + 2 * count);
        EXPECT_EQ(sent[2].rfind(family->writeOffsets, 0), 0u);
        // The last offset, typed as -1, ends the payload as FF.
        EXPECT_EQ(sent[2].substr(sent[2].size() - 2), "FF");
        // Values {1, 2, 65535} with the first spun down give 0000, 0002 and FFFF.
        EXPECT_EQ(sent[3], std::string(family->writeValues) + "00000002FFFF");
        EXPECT_EQ(state.offsets.back(), -1);
        EXPECT_EQ(state.references, (std::array<std::uint16_t, 3>{0, 2, 0xFFFF}));
        if (family == &kVarnis) {
            // The request text lacks the address byte; with it, Varnis's 4-digit command and 27
            // offsets make 4 + 54 + 1 = 59 bytes.
            EXPECT_EQ(sent[2].size() + 1, 59u);
            EXPECT_EQ(byControl, (std::map<unsigned, std::string>{{243, "1"}, {260, "2"}, {218, "21"}, {278, "27"}}));
        }
        if (family == &kPellora) {
            EXPECT_EQ(byControl, (std::map<unsigned, std::string>{{175, "1"}, {195, "9"}}));
        }
        if (family == &kTessiva) {
            // Likewise 4 + 22 + 1 = 27 bytes for Tessiva's 11 offsets.
            EXPECT_EQ(sent[2].size() + 1, 27u);
            EXPECT_EQ(byControl,
                      (std::map<unsigned, std::string>{
                          {218, "1"}, {210, "2"}, {197, "6"}, {199, "11"}, {207, "1"}, {208, "2"}, {209, "65535"}}));
        }
    }
}

// Offsets wrap at the ends of -128 to 127. A spin starts from the typed number when it reads as
// one, otherwise from the stored offset.
TEST_F(ReferenceDialogTest, OffsetSpinsWrapAroundAndStartFromATypedNumber) {
    auto& state = addDevice(kPellora.device);
    state.offsets = offsetsOf({127, -128, 5, 5, 5, 0, 0, 0, 0});
    Texts shown;
    runAndClose(kPellora, [&](ReferenceDialog& d) {
        const auto& offsets = d.variant().offsets;
        // 127 up wraps to -128, and -128 down wraps to 127.
        spin(d, offsets[0].spin, platform::scroll::LineUp);
        spin(d, offsets[1].spin, platform::scroll::LineDown);
        type(d, offsets[2].edit, "abc");  // not a number: spins from the stored 5
        spin(d, offsets[2].spin, platform::scroll::LineUp);
        type(d, offsets[3].edit, "-7");
        // The typed -7 goes down to -8; the stored 5 is not used.
        spin(d, offsets[3].spin, platform::scroll::LineDown);
        spin(d, offsets[4].spin, platform::scroll::PageUp);  // only the arrows act
        shown = offsetTexts(d);
    });
    // Only the first four entries changed; PageUp left the fifth at 5.
    EXPECT_EQ(shown, (Texts{"-128", "127", "6", "-8", "5", "0", "0", "0", "0"}));
}

// Unlike offsets, reference values clamp: 0 down stays 0 and 65535 up stays 65535, while 7 up
// becomes 8.
TEST_F(ReferenceDialogTest, ReferenceValueSpinsStopAtZeroAnd65535) {
    auto& state = addDevice(kTessiva.device);
    state.references = {0, 0xFFFF, 7};
    Texts shown;
    runAndClose(kTessiva, [&](ReferenceDialog& d) {
        const auto& values = d.variant().values;
        spin(d, values[0].spin, platform::scroll::LineDown);
        spin(d, values[1].spin, platform::scroll::LineUp);
        spin(d, values[2].spin, platform::scroll::LineUp);
        shown = valueTexts(d);
    });
    EXPECT_EQ(shown, (Texts{"0", "65535", "8"}));
}

TEST_F(ReferenceDialogTest, TypedOffsetsAreWrittenAsTheirBytes) {
    addDevice(kPellora.device);
    shell.answerBox(platform::IDYES);
    run(kPellora, [&](ReferenceDialog& d) {
        const auto& offsets = d.variant().offsets;
        // Each typed text, read as an offset, becomes one byte: -5 FB, empty 00, +12 0C, -128 80,
        // 127 7F, 0 and -0 00, 9 09, -1 FF. Together they make the expected payload.
        const char* typed[] = {"-5", "", " +12", "-128", "127", "0", "-0", "9", "-1"};
        for (std::size_t k = 0; k < offsets.size(); ++k) type(d, offsets[k].edit, typed[k]);
        clickWrite(d);
    });
    const Texts sent = requestsTo(kPellora.address);
    // Six requests: the write went ahead with every entry accepted.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2],
              "A03"
              "FB000C807F000009FF");
}

// One text that is not an offset from -128 to 127, typed into offset 1 of a family's dialog.
struct UnacceptedCase {
    const Family* family;
    const char* typed;
};

class ReferenceUnacceptedTest : public ReferenceDialogTest, public ::testing::WithParamInterface<UnacceptedCase> {};

// An offset that is not a number from -128 to 127 at write time is named: the strict
// dialog writes nothing, the lenient ones say in the confirmation which stored offset
// they write in its place.
TEST_P(ReferenceUnacceptedTest, StopsTheStrictWriteAndNamesTheStoredOffsetTheLenientOnesWrite) {
    const auto& [family, typed] = GetParam();
    sim::ControllerState& state = addDevice(family->device);
    const bool lenient = family->reading == OffsetReading::Lenient;
    // The lenient write asks for confirmation, which is answered Yes; the strict refusal box needs
    // only OK.
    shell.answerBox(lenient ? platform::IDYES : platform::IDOK);
    std::string label;
    run(*family, [&](ReferenceDialog& d) {
        const auto& offsets = d.variant().offsets;
        label = platform::labelOf(d, offsets[1].edit);
        // Spinning first makes the stored offset differ from the one read (-2 to -1), so the
        // lenient box must name the stored value.
        spin(d, offsets[1].spin, platform::scroll::LineUp);  // stored: as read + 1
        type(d, offsets[1].edit, typed);
        clickWrite(d);
        // The strict refusal leaves the dialog open, so the test closes it.
        if (!lenient) d.userPressEscape();
    });
    const Texts sent = requestsTo(family->address);
    // The refusal names the entry by its label, with what was typed and the accepted range.
    const std::string entry = platform::formatText(text(ids::kIdsReferenceEntryRefused), label, typed, -128, 127);
    // Strict: the refusal alone. Lenient: the confirmation, which carries the kept-offset note,
    // then the report that the write completed.
    ASSERT_EQ(shell.boxes().size(), lenient ? 2u : 1u);  // the lenient write completes and says so
    EXPECT_FALSE(label.empty());
    if (!lenient) {
        EXPECT_EQ(sent, (Texts{family->readOffsets, family->readValues}));
        EXPECT_EQ(shell.boxes()[0].text, platform::formatText(text(ids::kIdsReferenceNothingWritten), entry));
    } else {
        EXPECT_EQ(sent.size(), 6u);
        // The simulated controller's offsets start as k % 7 - 3: offset 1 was -2, spun to -1.
        EXPECT_EQ(state.offsets[1], -1);
        EXPECT_EQ(shell.boxes()[0].text, platform::formatText(text(ids::kIdsReferenceOffsetKept), entry, -1) + "\n\n" +
                                             text(ids::kIdsConfirmReferenceWrite));
    }
}

// Up and Down in a field step that entry as its spin button does; in a field of another
// kind, or before the set is open for editing, they do nothing.
TEST_P(ReferenceFamilyTest, UpAndDownStepTheFocusedEntry) {
    const Family* family = GetParam();
    addDevice(family->device).references = {10, 300, 65535};
    Texts offsets;
    std::string value;
    runAndClose(*family, [&](ReferenceDialog& d) {
        const auto& entries = d.variant().offsets;
        const auto& values = d.variant().values;
        type(d, entries[0].edit, "127");
        // The typed 127 is stepped rather than the offset read, and it wraps to -128.
        d.userPressArrow(d.control(entries[0].edit)->handle(), true);  // wraps to -128
        // Down on offset 2 takes its read -1 to -2.
        d.userPressArrow(d.control(entries[2].edit)->handle(), false);
        // Up on the first value takes 10 to 11.
        d.userPressArrow(d.control(values[0].edit)->handle(), true);
        // A handle of 0 is no field of the dialog, so nothing changes.
        d.userPressArrow(0, true);
        offsets = offsetTexts(d);
        value = d.itemText(values[0].edit);
    });
    EXPECT_EQ(offsets[0], "-128");
    // The simulated controller's offsets start as k % 7 - 3: offset 2 was -1.
    EXPECT_EQ(offsets[2], "-2");
    EXPECT_EQ(offsets[1], "-2");  // untouched
    EXPECT_EQ(value, "11");
}

// Each text fails as an offset: too large, hex, a trailing blank, letters, or below -128.
// Pellora's are refused; the other families' are replaced.
INSTANTIATE_TEST_SUITE_P(Texts, ReferenceUnacceptedTest,
                         ::testing::Values(UnacceptedCase{&kPellora, "200"}, UnacceptedCase{&kPellora, "0x10"},
                                           UnacceptedCase{&kPellora, "5 "}, UnacceptedCase{&kTessiva, "abc"},
                                           UnacceptedCase{&kTessiva, "200"}, UnacceptedCase{&kVarnis, "200"},
                                           UnacceptedCase{&kVarnis, "-129"}));

// Answering No to the confirmation sends nothing beyond the two reads and leaves the write button
// enabled for another try.
TEST_F(ReferenceDialogTest, DeclinedWriteSendsNothingAndTheSetStaysEditable) {
    addDevice(kTessiva.device);
    bool writeEnabled = false;
    runAndClose(kTessiva, [&](ReferenceDialog& d) {
        shell.answerBox(platform::IDNO);
        clickWrite(d);
        writeEnabled = d.item<platform::Button>(d.variant().writeButton)->isEnabled();
    });
    EXPECT_EQ(requestsTo(kTessiva.address), (Texts{"1250", "1252"}));
    EXPECT_TRUE(writeEnabled);
}

// 65536 is one past the largest value; the refusal comes before any write, so only the two reads
// are on the line.
TEST_F(ReferenceDialogTest, ValueAbove65535IsRefusedWithAMessageBeforeAnythingIsSent) {
    addDevice(kVarnis.device);
    std::string message;
    runAndClose(kVarnis, [&](ReferenceDialog& d) {
        type(d, d.variant().values[1].edit, "65536");
        clickWrite(d);
        ASSERT_EQ(shell.boxes().size(), 1u);
        message = shell.boxes()[0].text;
    });
    // The box names the entry by its label and what was typed.
    EXPECT_EQ(message, platform::formatText(
                           text(ids::kIdsReferenceNothingWritten),
                           platform::formatText(text(ids::kIdsReferenceEntryRefused), "Turn home", "65536", 0, 65535)));
    EXPECT_EQ(requestsTo(kVarnis.address), (Texts{"1250", "1252"}));
}

// The devices never run here, so no reply arrives and the dialog shows only what it starts with.
TEST_P(ReferenceFamilyTest, BeforeTheFirstReplyEditsShowTheirStartTextsAndNothingCanBeChanged) {
    const Family* family = GetParam();
    {
        const auto dialog = makeReferenceDialog(family->address, family->number);
        Texts offsets, values;
        bool anythingEnabled = false, anythingWritable = false;
        // The checks and the Escape are handed to step and take effect while doModal runs, which
        // then returns IDCANCEL.
        step([&] {
            offsets = offsetTexts(*dialog);
            values = valueTexts(*dialog);
            for (const auto& e : dialog->variant().offsets) {
                anythingEnabled |= dialog->control(e.spin)->isEnabled();
                anythingWritable |= !dialog->item<platform::Edit>(e.edit)->isReadOnly();
            }
            anythingEnabled |= dialog->control(dialog->variant().writeButton)->isEnabled();
            dialog->userPressEscape();
        });
        EXPECT_EQ(dialog->doModal(), platform::IDCANCEL);
        // Pellora's offset edits start as "0" and the other families' as empty; all value edits
        // start as "0".
        EXPECT_EQ(offsets, Texts(dialog->variant().offsets.size(), family == &kPellora ? "0" : ""));
        EXPECT_EQ(values, Texts(3, "0"));
        EXPECT_FALSE(anythingEnabled);
        EXPECT_FALSE(anythingWritable);
    }
}

// A fault injected into the Pellora controller, and the command prefixes expected on the line
// around it.
struct RetryCase {
    const char* fault;  // on the Pellora controller
    Texts requests;
};

class ReferenceRetryTest : public ReferenceDialogTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(ReferenceRetryTest, RetryReadsOrWritesTheWholeSetAgain) {
    addDevice(std::string(kPellora.device) + ":" + GetParam().fault);
    // Retry in the error box, Yes in the confirmation, whichever comes first.
    shell.setBoxFallback([](const platform::MessageBoxRequest& box) {
        return box.buttons == platform::MessageButtons::RetryCancel ? platform::IDRETRY
               : box.buttons == platform::MessageButtons::YesNo     ? platform::IDYES
                                                                    : platform::IDOK;
    });
    const int result = run(kPellora, [&](ReferenceDialog& d) { clickWrite(d); });
    EXPECT_EQ(result, platform::IDOK);
    Texts sent;
    // Write requests carry data, so only the three-character command is compared.
    for (const std::string& request : requestsTo(kPellora.address)) sent.push_back(request.substr(0, 3));
    EXPECT_EQ(sent, GetParam().requests);
    int errorBoxes = 0;
    // Exactly one line-failure box: after Retry the repeated requests succeed.
    for (const auto& box : shell.boxes()) errorBoxes += box.caption == text(ids::kIdsLineFailureCaption);
    EXPECT_EQ(errorBoxes, 1);
}

// A failed read is repeated from A01 and a failed write from A03, so both halves of a set go out
// again, not just the request that failed.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReferenceRetryTest,
    ::testing::Values(RetryCase{"silent@A02#once", {"A01", "A02", "A01", "A02", "A03", "A04", "A01", "A02"}},
                      RetryCase{"status=07@A04#once", {"A01", "A02", "A03", "A04", "A03", "A04", "A01", "A02"}},
                      RetryCase{"badcrc@A03#once", {"A01", "A02", "A03", "A03", "A04", "A01", "A02"}},
                      // The values read back fail: the whole set is read back again.
                      RetryCase{"silent@A02#2", {"A01", "A02", "A03", "A04", "A01", "A02", "A01", "A02"}}));

// The set read back after a write that the controller did not keep: the box names each
// entry that differs, by its label, with what it holds and what was written.
TEST_F(ReferenceDialogTest, AWriteTheControllerDidNotKeepIsNamedByTheReadBack) {
    // The references start at 10, 300 and 65535; the write changes only the first, to 11.
    auto& state = addDevice(kPellora.device);
    state.references = {10, 300, 65535};
    shell.answerBox(platform::IDYES);
    // Once the controller has stored the new first value, it slips back to the old one.
    bool slipped = false;
    // The idle handler waits for the written 11 to arrive, then puts 10 back once, so the read
    // back sees the old value.
    const int watcher = app->addIdleHandler([&] {
        if (slipped || state.references[0] != 11) return;
        state.references[0] = 10;
        slipped = true;
    });
    std::string label;
    const int result = run(kPellora, [&](ReferenceDialog& d) {
        label = platform::labelOf(d, d.variant().values[0].edit);
        type(d, d.variant().values[0].edit, "11");
        clickWrite(d);
    });
    app->removeIdleHandler(watcher);
    ASSERT_TRUE(slipped);
    // A read back that differs ends the dialog with IDCANCEL, not IDOK.
    EXPECT_EQ(result, platform::IDCANCEL);
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text,
              platform::formatText(text(ids::kIdsReferenceReadBackDiffers), label + ": 10 (written 11)"));
    EXPECT_EQ(boxes[1].icon, platform::MessageIcon::Error);
}

TEST_F(ReferenceDialogTest, ShortReplyToTheOffsetsReadSaysSoOffersRetryAndKeepsTheSetClosed) {
    // A controller of another kind answers the Varnis read with only eleven offsets.
    addDevice("controller:5:irlend");
    // Answers are taken in order: Retry for the first incomplete-read box, Cancel for the second.
    shell.answerBox(platform::IDRETRY);
    shell.answerBox(platform::IDCANCEL);
    bool writeEnabled = true;
    Texts offsets;
    runAndClose(kVarnis, [&](ReferenceDialog& d) {
        // The write stays disabled because the set was never fully read.
        writeEnabled = d.control(d.variant().writeButton)->isEnabled();
        offsets = offsetTexts(d);
    });
    EXPECT_FALSE(writeEnabled);
    // Read again after Retry; Cancel leaves it as it is.
    EXPECT_EQ(requestsTo(kVarnis.address), (Texts{"1250", "1250"}));
    ASSERT_EQ(shell.boxes().size(), 2u);
    for (const auto& box : shell.boxes()) EXPECT_EQ(box.text, text(ids::kIdsReferenceIncomplete));
    // The Varnis dialog keeps its 27 offset fields. Only the first eleven get the short reply's
    // values, the first being -3 as k % 7 - 3 gives, and the twelfth stays empty.
    ASSERT_EQ(offsets.size(), 27u);
    EXPECT_EQ(offsets[0], "-3");
    EXPECT_EQ(offsets[11], "");
}

}  // namespace
}  // namespace functions::testing

// The dialog templates: each has exactly the controls the program addresses, of the
// kind it expects, laid out inside the dialog without overlaps and with room for their
// captions.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ExpectedResources.h"
#include "ResourceModule.h"
#include "TextMetrics.h"

namespace tosquel::test {
namespace {

// A view over the dialog's own control array, sized by controlCount, so the tests read the
// templates in place without copying.
std::span<const ResControl> controlsOf(const ResDialog& dialog) { return {dialog.controls, dialog.controlCount}; }

// Maps the role the program expects to the control kinds that can fill it: shown text may be a
// static or a read-only edit, a button may be plain or default, and a combo may be either combo
// kind.
bool roleAdmits(Role role, const ResControl& control) {
    switch (role) {
    case Role::Static: return control.kind == kResStatic;
    case Role::ShownText:
        return control.kind == kResStatic || (control.kind == kResEdit && (control.style & kResStyleReadOnly) != 0);
    case Role::Edit: return control.kind == kResEdit;
    case Role::Button: return control.kind == kResPushButton || control.kind == kResDefButton;
    case Role::Radio: return control.kind == kResRadio;
    case Role::CheckBox: return control.kind == kResCheckBox;
    case Role::ListBox: return control.kind == kResListBox;
    case Role::Combo: return control.kind == kResComboBox || control.kind == kResDropList;
    case Role::ScrollBar: return control.kind == kResScrollBar;
    case Role::Progress: return control.kind == kResProgress;
    }
    // Reached only for a role value outside the listed cases, which then matches no control and
    // fails the check.
    return false;
}

struct Rect {
    int left, top, right, bottom;
};

// Right and bottom are exclusive: x 10 with cx 20 covers 10 up to 30.
Rect rectOf(const ResControl& c) { return {c.x, c.y, c.x + c.cx, c.y + c.cy}; }

// The comparisons are strict, so two controls that only share an edge do not overlap: a.right 30
// and b.left 30 gives 30 < 30, false.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Inclusive bounds, so a control lying flush against the outer edge still counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A null text is printed as empty, so the message can be built even for the control the null-text
// assertion is about to reject.
std::string describe(const ResDialog& dialog, const ResControl& c) {
    return "dialog " + std::to_string(dialog.id) + " control " + std::to_string(c.id) + " '" +
           (c.text != nullptr ? c.text : "") + "'";
}

std::vector<const ResDialog*> allDialogs() {
    const auto& table = ResourceModule::instance().table();
    std::vector<const ResDialog*> dialogs;
    for (std::uint32_t i = 0; i < table.dialogCount; ++i) dialogs.push_back(&table.dialogs[i]);
    return dialogs;
}

TEST(DialogTemplates, DialogIdsAreUnique) {
    std::set<std::uint32_t> ids;
    // insert reports false for an id already seen, so every repeat of a dialog id is flagged.
    for (const auto* dialog : allDialogs()) EXPECT_TRUE(ids.insert(dialog->id).second) << dialog->id;
}

// Every control the program addresses is there with the right kind and style; anything
// else is an unaddressed label or group box.
TEST(DialogTemplates, EachDialogHasExactlyTheControlsTheProgramAddresses) {
    // The expected list drives this test; a template that is not in the list is caught by
    // EveryTemplateIsOneTheProgramUses instead.
    for (const auto& expected : expectedDialogs()) {
        const ResDialog* dialog = ResourceModule::instance().findDialog(expected.id);
        ASSERT_NE(dialog, nullptr) << "missing dialog " << expected.id;
        ASSERT_NE(dialog->caption, nullptr) << expected.id;
        EXPECT_FALSE(std::string(dialog->caption).empty()) << expected.id;

        std::map<std::uint32_t, const ResControl*> byId;
        for (const auto& control : controlsOf(*dialog)) {
            ASSERT_NE(control.text, nullptr) << describe(*dialog, control);
            // Controls with the label id may occur any number of times and are kept out of byId;
            // they only have to be a static or a group box.
            if (control.id == kIdLabel) {
                EXPECT_TRUE(control.kind == kResStatic || control.kind == kResGroupBox) << describe(*dialog, control);
                continue;
            }
            // A second control with the same addressed id makes emplace fail and is reported.
            EXPECT_TRUE(byId.emplace(control.id, &control).second) << "id used twice: " << describe(*dialog, control);
        }
        std::set<std::uint32_t> expectedIds;
        for (const auto& want : expected.controls) {
            expectedIds.insert(want.id);
            const auto found = byId.find(want.id);
            ASSERT_NE(found, byId.end()) << "dialog " << expected.id << " lacks control " << want.id;
            const ResControl& control = *found->second;
            EXPECT_TRUE(roleAdmits(want.role, control)) << describe(*dialog, control) << " has kind " << control.kind
                                                        << " (role " << static_cast<int>(want.role) << ")";
            // Every bit of requiredStyle must be set, and extra bits are allowed; a requiredStyle
            // of zero always passes.
            EXPECT_EQ(control.style & want.requiredStyle, want.requiredStyle) << describe(*dialog, control);
        }
        // The reverse check: an addressed control that the expected list does not name is flagged,
        // so together the two loops demand exactly the expected set.
        for (const auto& [id, control] : byId) {
            EXPECT_TRUE(expectedIds.contains(id)) << "unexpected " << describe(*dialog, *control);
        }
    }
}

TEST(DialogTemplates, EveryTemplateIsOneTheProgramUses) {
    std::set<std::uint32_t> used;
    for (const auto& expected : expectedDialogs()) used.insert(expected.id);
    for (const auto* dialog : allDialogs()) EXPECT_TRUE(used.contains(dialog->id)) << dialog->id;
}

TEST(DialogTemplates, ControlsLieInsideTheirDialog) {
    for (const auto* dialog : allDialogs()) {
        ASSERT_GT(dialog->cx, 0) << dialog->id;
        ASSERT_GT(dialog->cy, 0) << dialog->id;
        // Control positions are measured from the dialog's client origin, so the client rectangle
        // runs from 0 to the dialog's cx and cy.
        const Rect client{0, 0, dialog->cx, dialog->cy};
        for (const auto& control : controlsOf(*dialog)) {
            EXPECT_GT(control.cx, 0) << describe(*dialog, control);
            EXPECT_GT(control.cy, 0) << describe(*dialog, control);
            EXPECT_TRUE(inside(rectOf(control), client)) << describe(*dialog, control) << " sticks out";
        }
    }
}

// Controls never overlap, except that a group box may frame others when they lie wholly
// inside it.
TEST(DialogTemplates, ControlsDoNotOverlap) {
    for (const auto* dialog : allDialogs()) {
        const auto controls = controlsOf(*dialog);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& a = controls[i];
                const auto& b = controls[j];
                const Rect ra = rectOf(a);
                const Rect rb = rectOf(b);
                if (!overlap(ra, rb)) continue;
                // Overlap is allowed only when exactly one of the pair is a group box and the
                // other lies wholly inside it, so two overlapping group boxes always fail, even
                // when one is nested in the other.
                const bool framed = (a.kind == kResGroupBox && b.kind != kResGroupBox && inside(rb, ra)) ||
                                    (b.kind == kResGroupBox && a.kind != kResGroupBox && inside(ra, rb));
                EXPECT_TRUE(framed) << describe(*dialog, a) << " overlaps " << describe(*dialog, b);
            }
        }
    }
}

// Captions fit their controls: buttons with a margin, radio buttons and check boxes
// beside their box, labels on their lines.
TEST(DialogTemplates, CaptionsFitTheirControls) {
    for (const auto* dialog : allDialogs()) {
        // The dialog caption must be at least 40 units narrower than the dialog: a dialog of cx
        // 200 allows a caption up to 160.
        EXPECT_LE(textWidth(dialog->caption), dialog->cx - 40) << "caption of dialog " << dialog->id;
        for (const auto& control : controlsOf(*dialog)) {
            const std::string shown = shownText(control.text);
            switch (control.kind) {
            case kResPushButton:
            case kResDefButton:
                // A button needs 8 units beyond its text: text of width 30 needs cx of at least
                // 38. Radio buttons, check boxes and group boxes below allow 12 units instead.
                EXPECT_LE(textWidth(shown) + 8, control.cx) << describe(*dialog, control);
                EXPECT_GE(control.cy, 12) << describe(*dialog, control);
                break;
            case kResRadio:
            case kResCheckBox:
                EXPECT_LE(textWidth(shown) + 12, control.cx) << describe(*dialog, control);
                EXPECT_GE(control.cy, 8) << describe(*dialog, control);
                break;
            case kResGroupBox: EXPECT_LE(textWidth(shown) + 12, control.cx) << describe(*dialog, control); break;
            case kResStatic:
                if ((control.style & kResStyleMultiLine) != 0) {
                    // A multi-line static must be tall enough for the number of wrapped lines at
                    // its width, times kLineHeight.
                    EXPECT_LE(wrappedLines(shown, control.cx) * kLineHeight, control.cy) << describe(*dialog, control);
                } else {
                    EXPECT_LE(textWidth(shown), control.cx) << describe(*dialog, control);
                    EXPECT_GE(control.cy, 8) << describe(*dialog, control);
                }
                break;
            case kResEdit:
            case kResComboBox:
            // Only the height of edit and combo controls is checked, since their contents are not
            // fixed in the template.
            case kResDropList: EXPECT_GE(control.cy, 12) << describe(*dialog, control); break;
            // List boxes, scroll bars, progress bars and any other kinds are not measured.
            default: break;
            }
        }
    }
}

// A label that names a control gives the mnemonic of that control: mnemonics within a
// dialog must be distinct, or Alt+letter lands on the wrong control.
TEST(DialogTemplates, MnemonicsAreDistinctWithinADialog) {
    for (const auto* dialog : allDialogs()) {
        std::map<char, std::string> owners;
        for (const auto& control : controlsOf(*dialog)) {
            const char key = mnemonic(control.text);
            // A '\0' from mnemonic means the text has no mnemonic, and the control takes no part
            // in the check.
            if (key == '\0') continue;
            // emplace keeps the first owner of a key, so the failure message names both texts that
            // share it.
            const auto [it, fresh] = owners.emplace(key, control.text);
            EXPECT_TRUE(fresh) << "dialog " << dialog->id << ": '" << control.text << "' and '" << it->second
                               << "' share Alt+" << key;
        }
    }
}

TEST(DialogTemplates, InterfaceRadioButtonsFormOneGroup) {
    const ResDialog* dialog = ResourceModule::instance().findDialog(101);
    ASSERT_NE(dialog, nullptr);
    const auto controls = controlsOf(*dialog);
    std::size_t first = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The last control with id 105 wins; if there is none, first stays at controls.size().
        if (controls[i].id == 105) first = i;
    }
    // Requires four controls from first onward, and also fails when id 105 was not found: with 10
    // controls, first 6 passes (10 < 11) and first 7 fails.
    ASSERT_LT(first + 4, controls.size() + 1);
    for (std::uint32_t k = 0; k < 4; ++k) {
        ASSERT_EQ(controls[first + k].id, 105 + k) << "COM1 to COM4 follow each other";
        // Only the first of the four may carry the group style, so COM1 opens one group that COM2
        // to COM4 belong to.
        EXPECT_EQ((controls[first + k].style & kResStyleGroup) != 0, k == 0) << controls[first + k].id;
    }
    // When a control follows COM4 it must either not be a radio button or start a new group; when
    // COM4 is last there is nothing to check.
    if (first + 4 < controls.size()) {
        const auto& next = controls[first + 4];
        EXPECT_TRUE(next.kind != kResRadio || (next.style & kResStyleGroup) != 0) << "the group ends after COM4";
    }
}

// The progress dialog runs modeless while its owner transfers: a close box would end it
// behind the owner's back. Its one button is Cancel, which only asks the owner.
TEST(DialogTemplates, TransferProgressHasNoCloseBoxAndOnlyACancelButton) {
    const ResDialog* dialog = ResourceModule::instance().findDialog(137);
    ASSERT_NE(dialog, nullptr);
    // The system menu style bit must be clear, which keeps the close box off this dialog.
    EXPECT_EQ(dialog->style & kResDialogSystemMenu, 0u);
    for (const auto& control : controlsOf(*dialog)) {
        if (control.kind == kResPushButton || control.kind == kResDefButton) {
            EXPECT_EQ(control.id, 2u) << describe(*dialog, control);
        }
    }
}

// Splits the control text at each '\n' into items: an empty text gives one empty item, and a
// trailing '\n' gives a trailing empty item ("a\n" gives "a" and "").
std::vector<std::string> itemsOf(const ResControl& combo) {
    std::vector<std::string> items;
    std::string text = combo.text;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

// Finds a control of dialog 140 by id; when the id is missing it records a failure and returns a
// static default-constructed control, so the caller can go on.
const ResControl& parameterControl(std::uint32_t id) {
    const ResDialog* dialog = ResourceModule::instance().findDialog(140);
    EXPECT_NE(dialog, nullptr);
    for (const auto& control : controlsOf(*dialog)) {
        if (control.id == id) return control;
    }
    ADD_FAILURE() << "no control " << id;
    static const ResControl none{};
    return none;
}

// The parameter dialog shows a stored text by selecting the first item that begins with
// it, so each item must be the first that begins with its own text ("ID 1" before
// "ID 10").
TEST(DialogTemplates, ParameterComboBoxesOfferEveryChoiceFindableByPrefix) {
    const std::vector<std::string> models = {"Tessiva", "Varnis", "Pellora"};
    std::vector<std::string> devices = {"Pavona"};
    for (int id = 0; id <= 15; ++id) devices.push_back("ID " + std::to_string(id));

    // Control 191 is checked against the models and control 192 against the devices.
    for (const auto& [controlId, choices] : {std::pair{191u, models}, std::pair{192u, devices}}) {
        const auto items = itemsOf(parameterControl(controlId));
        // Set equality ignores order and repeats, so the size check below is what rules out a
        // duplicated item.
        EXPECT_EQ(std::set<std::string>(items.begin(), items.end()),
                  std::set<std::string>(choices.begin(), choices.end()))
            << "combo box " << controlId;
        EXPECT_EQ(items.size(), choices.size()) << "combo box " << controlId;
        for (const auto& choice : choices) {
            const auto firstMatch = std::find_if(items.begin(), items.end(),
                                                 [&](const std::string& item) { return item.rfind(choice, 0) == 0; });
            ASSERT_NE(firstMatch, items.end()) << choice;
            EXPECT_EQ(*firstMatch, choice) << "showing '" << choice << "' would select '" << *firstMatch << "'";
        }
        // The sort style bit must be clear, so the items keep the order given in the template
        // text.
        EXPECT_EQ(parameterControl(controlId).style & kResStyleSort, 0u) << "sorting would reorder the items";
    }
}

}  // namespace
}  // namespace tosquel::test

/*
 * Moves values between dialog controls and variables, in the direction dx.saving() gives. Every
 * ddx function returns at once after an earlier failure, so only the first bad field shows a
 * message box and is recorded in failedControl_. Number fields are validated by parseNumber and
 * range-checked before the variable is written. Radio groups are counted over the dialog's
 * controls in order.
 */
#include "DataExchange.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "Application.h"
#include "Button.h"
#include "ComboBox.h"
#include "Dialog.h"
#include "ListBox.h"
#include "Shell.h"

namespace platform {
namespace {

// Parses "  -123 " style text; false for anything else or on overflow of long long.
bool parseNumber(const std::string& text, long long& out) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t end = text.size();
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    const std::string core = text.substr(i, end - i);
    // Blank text and a lone sign such as "+" both fail.
    if (core.empty()) return false;
    std::size_t digits = (core[0] == '-' || core[0] == '+') ? 1 : 0;
    if (digits == core.size()) return false;
    for (std::size_t k = digits; k < core.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(core[k]))) return false;
    }
    errno = 0;
    // Only checked digits reach strtoll, so overflow is the only error left; errno is reset first
    // so that it can be detected.
    out = std::strtoll(core.c_str(), nullptr, 10);
    return errno != ERANGE;
}

}  // namespace

void DataExchange::fail(unsigned controlId, const std::string& message) {
    // Only the first failure is reported.
    if (failed_) return;
    failed_ = true;
    failedControl_ = controlId;
    messageBox(message, "", MessageIcon::Warning, MessageButtons::Ok, dialog_.handle());
}

void ddxText(DataExchange& dx, unsigned id, std::string& value) {
    if (dx.failed()) return;
    if (dx.saving())
        value = dx.dialog().itemText(id);
    else
        dx.dialog().setItemText(id, value);
}

void ddxNumber(DataExchange& dx, unsigned id, long long& value, long long minimum, long long maximum) {
    if (dx.failed()) return;
    if (!dx.saving()) {
        dx.dialog().setItemText(id, std::to_string(value));
        return;
    }
    long long parsed = 0;
    if (!parseNumber(dx.dialog().itemText(id), parsed)) {
        // The wording depends on the range: a minimum of 0 or more asks for a positive integer.
        dx.fail(id, minimum >= 0 ? "Please enter a positive integer." : "Please enter an integer.");
        return;
    }
    // The variable keeps its old value when the number is out of range.
    if (parsed < minimum || parsed > maximum) {
        dx.fail(id,
                "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".");
        return;
    }
    value = parsed;
}

void ddxCheck(DataExchange& dx, unsigned id, int& value) {
    if (dx.failed()) return;
    auto* button = dx.dialog().item<Button>(id);
    if (button == nullptr) return;
    if (dx.saving())
        value = button->isChecked() ? 1 : 0;
    else
        button->setChecked(value != 0);
}

void ddxRadio(DataExchange& dx, unsigned firstId, int& value) {
    if (dx.failed()) return;
    // The group runs from the first button up to the next control with the group style;
    // the value counts its radio buttons only.
    const auto& controls = dx.dialog().controls();
    std::size_t first = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The last control with firstId wins. If none matches, first equals size, the loop below
        // does nothing, and a saving read yields -1.
        if (controls[i]->id() == firstId) first = i;
    }
    // When saving, -1 remains if no radio button in the group is checked.
    if (dx.saving()) value = -1;
    int index = 0;
    for (std::size_t i = first; i < controls.size(); ++i) {
        if (i > first && controls[i]->hasStyle(kResStyleGroup)) break;
        auto* button = dynamic_cast<Button*>(controls[i].get());
        if (button == nullptr || button->controlKind() != kResRadio) continue;
        if (dx.saving()) {
            // Example: radio, label, checked radio gives 1, because the label is not counted.
            if (button->isChecked()) value = index;
        } else {
            button->setChecked(index == value);
        }
        ++index;
    }
}

void ddxComboString(DataExchange& dx, unsigned id, std::string& value) {
    if (dx.failed()) return;
    auto* combo = dx.dialog().item<ComboBox>(id);
    if (combo == nullptr) return;
    if (dx.saving()) {
        value = combo->hasEditField() ? combo->text() : combo->getItemText(combo->getCurSel());
    } else if (combo->selectString(-1, value) < 0 && combo->hasEditField()) {
        combo->setCurSel(-1);
        combo->setText(value);
    }
}

void ddxComboIndex(DataExchange& dx, unsigned id, int& value) {
    if (dx.failed()) return;
    auto* combo = dx.dialog().item<ComboBox>(id);
    if (combo == nullptr) return;
    if (dx.saving())
        value = combo->getCurSel();
    else
        combo->setCurSel(value);
}

void ddxListString(DataExchange& dx, unsigned id, std::string& value) {
    if (dx.failed()) return;
    auto* list = dx.dialog().item<ListBox>(id);
    if (list == nullptr) return;
    if (dx.saving()) {
        value = list->getText(list->getCurSel());
    } else if (!value.empty()) {
        list->setCurSel(list->findString(-1, value));
    }
    // An empty text selects nothing new: an empty prefix would match the first row and
    // replace the row the user chose whenever the dialog refreshes its controls.
}

}  // namespace platform

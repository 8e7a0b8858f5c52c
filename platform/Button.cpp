/*
 * Handles button state on clicks. The check state changes through setShown. The radio group is
 * found by walking the parent's list of child handles outward from this button, using controls
 * with the group style as boundaries. userClick changes that state before sending the parent its
 * notification.
 */
#include "Button.h"

#include <algorithm>

#include "Application.h"
#include "Messages.h"

namespace platform {

void Button::setChecked(bool checked) { setShown(checked_, checked); }

std::vector<Button*> Button::radioGroup() {
    Window* owner = parent();
    // With no parent, or when not among its parent's children, the button forms a group of one.
    if (owner == nullptr) return {this};
    const auto& siblings = owner->children();
    const auto self = std::find(siblings.begin(), siblings.end(), handle());
    if (self == siblings.end()) return {this};
    const auto startsGroup = [](Handle h) {
        auto* control = dynamic_cast<Control*>(Application::current().find(h));
        return control != nullptr && control->hasStyle(kResStyleGroup);
    };
    auto first = self;
    while (first != siblings.begin() && !startsGroup(*first)) --first;
    std::vector<Button*> group;
    for (auto it = first; it != siblings.end(); ++it) {
        // The group stops at the next group start; non-radio controls inside it are skipped.
        if (it != first && startsGroup(*it)) break;
        auto* radio = dynamic_cast<Button*>(Application::current().find(*it));
        if (radio != nullptr && radio->controlKind() == kResRadio) group.push_back(radio);
    }
    return group;
}

void Button::userClick() {
    if (!isEnabled() || !isVisible()) return;
    if (controlKind() == kResCheckBox) {
        setChecked(!checked_);
    } else if (controlKind() == kResRadio) {
        // Clicking a radio button checks it and clears the other radio buttons of its group.
        for (Button* radio : radioGroup()) radio->setChecked(radio == this);
        setChecked(true);
    }
    // Every click that is not ignored sends ButtonClicked, including push buttons, whose state
    // does not change.
    notifyParent(notify::ButtonClicked);
}

}  // namespace platform

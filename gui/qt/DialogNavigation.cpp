/*
 * Applies the dialog keyboard rules to the layer's controls by resolving handles to controls and
 * judging each one's focusability from its enabled and visible state and its kind. Radio
 * navigation walks the button's radioGroup in order and passes over buttons that cannot take
 * focus. Widgets are matched to controls through the handle property stored on each direct child
 * widget. Mnemonic targets come from the parent's child list, which is in template order.
 */
#include "DialogNavigation.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "WidgetMirror.h"
#include "platform/Application.h"
#include "platform/Button.h"

namespace platform::qt {
namespace {

// dynamic_cast gives null when the window found is not a Control.
Control* controlOf(Handle handle) { return dynamic_cast<Control*>(Application::current().find(handle)); }

bool canTakeFocus(const Control& control) {
    if (!control.isEnabled() || !control.isVisible()) return false;
    switch (control.controlKind()) {
    case kResStatic:
    case kResGroupBox:
    case kResScrollBar:  // the spin arrows are clicked, never focused
    case kResProgress: return false;
    default: return true;
    }
}

}  // namespace

Button* radioTabStop(Button& radio) {
    Button* first = nullptr;
    // The first checked button that can take focus wins at once. A checked button that cannot take
    // focus is passed over, and the group falls back to its first focusable button.
    for (Button* button : radio.radioGroup()) {
        if (!canTakeFocus(*button)) continue;
        if (button->isChecked()) return button;
        if (first == nullptr) first = button;
    }
    return first;
}

Button* radioAfter(Button& radio, int step) {
    const std::vector<Button*> group = radio.radioGroup();
    const auto self = std::find(group.begin(), group.end(), &radio);
    // A radio button that is missing from its own group has nowhere to move.
    if (self == group.end()) return nullptr;
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t from = self - group.begin();
    // i runs from 1 to size-1, so the button itself is never returned, and a group of one gives
    // null. The double modulo keeps negative offsets in range: in a group of 4, from 0 with step
    // -1, i=1 gives ((0-1)%4+4)%4 = 3, the last button.
    for (std::ptrdiff_t i = 1; i < size; ++i) {
        Button* button = group[static_cast<std::size_t>(((from + step * i) % size + size) % size)];
        if (canTakeFocus(*button)) return button;
    }
    return nullptr;
}

void updateRadioTabStops(QWidget& area) {
    if (!Application::exists()) return;
    // Only direct children are checked, which are the controls of this area. Each group's tab stop
    // gets StrongFocus; the other radios get ClickFocus only.
    for (auto* widget : area.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        auto* radio = dynamic_cast<Button*>(Application::current().find(widget->property(kHandleProperty).toUInt()));
        if (radio == nullptr || radio->controlKind() != kResRadio) continue;
        widget->setFocusPolicy(radioTabStop(*radio) == radio ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QWidget* controlWidget(const QWidget& area, Handle control) {
    for (auto* widget : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->property(kHandleProperty).toUInt() == control) return widget;
    }
    return nullptr;
}

Control* mnemonicTarget(const Control& label) {
    const Window* owner = label.parent();
    if (owner == nullptr) return nullptr;
    const auto& siblings = owner->children();
    auto it = std::find(siblings.begin(), siblings.end(), label.handle());
    if (it == siblings.end()) return nullptr;
    // The search starts just after the label and skips controls that cannot take focus. A radio
    // button leads to its group's tab stop, which may be null.
    for (++it; it != siblings.end(); ++it) {
        Control* control = controlOf(*it);
        if (control == nullptr || !canTakeFocus(*control)) continue;
        if (control->controlKind() == kResRadio) return radioTabStop(static_cast<Button&>(*control));
        return control;
    }
    return nullptr;
}

}  // namespace platform::qt

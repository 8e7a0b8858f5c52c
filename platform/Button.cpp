#include "Button.h"

#include <algorithm>

#include "Application.h"
#include "Messages.h"

namespace platform {

void Button::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    notifyChanged();
}

void Button::userClick() {
    if (!isEnabled() || !isVisible()) return;
    if (controlKind() == kResCheckBox) {
        setChecked(!checked_);
    } else if (controlKind() == kResRadio) {
        // A group runs from a control with the group style up to the next one; clicking a
        // radio button checks it and clears the other radio buttons of its group.
        if (Window* owner = parent()) {
            const auto& siblings = owner->children();
            const auto self = std::find(siblings.begin(), siblings.end(), handle());
            const auto hasGroupStyle = [](Handle h) {
                auto* c = dynamic_cast<Control*>(Application::current().find(h));
                return c != nullptr && c->hasStyle(kResStyleGroup);
            };
            auto first = self;
            while (first != siblings.begin() && !hasGroupStyle(*first)) --first;
            for (auto it = first; it != siblings.end(); ++it) {
                if (it != first && hasGroupStyle(*it)) break;
                auto* radio = dynamic_cast<Button*>(Application::current().find(*it));
                if (radio != nullptr && radio->controlKind() == kResRadio) radio->setChecked(radio == this);
            }
        }
        setChecked(true);
    }
    notifyParent(notify::ButtonClicked);
}

}  // namespace platform

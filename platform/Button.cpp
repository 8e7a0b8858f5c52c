#include "Button.h"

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
        // The group runs from the nearest radio with the group style up to the next one.
        Window* owner = parent();
        if (owner != nullptr) {
            const auto& siblings = owner->children();
            std::size_t self = 0;
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i] == handle()) self = i;
            }
            std::size_t first = self;
            while (first > 0) {
                auto* current = dynamic_cast<Button*>(Application::current().find(siblings[first]));
                if (current != nullptr && current->hasStyle(kResStyleGroup)) break;
                auto* previous = dynamic_cast<Button*>(Application::current().find(siblings[first - 1]));
                if (previous == nullptr || previous->controlKind() != kResRadio) break;
                --first;
            }
            for (std::size_t i = first; i < siblings.size(); ++i) {
                auto* b = dynamic_cast<Button*>(Application::current().find(siblings[i]));
                if (b == nullptr || b->controlKind() != kResRadio) break;
                if (i > first && b->hasStyle(kResStyleGroup)) break;
                b->setChecked(b == this);
            }
        }
        setChecked(true);
    }
    notifyParent(notify::ButtonClicked);
}

}  // namespace platform

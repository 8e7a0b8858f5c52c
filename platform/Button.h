#pragma once
// Push buttons, default buttons, radio buttons and check boxes.

#include <vector>

#include "Control.h"

namespace platform {

class Button final : public Control {
public:
    Button(ResControlKind kind, std::uint32_t style) : Control(kind, style) {}

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    bool isDefault() const { return controlKind() == kResDefButton; }

    // The radio buttons of this button's group, in template order: a group runs from a
    // control with the group style up to the next one; other controls in it do not count.
    std::vector<Button*> radioGroup();

    // The user clicked: a check box toggles, a radio button checks itself and unchecks the
    // others of its group; then ButtonClicked to the parent. Disabled buttons ignore clicks.
    void userClick();

private:
    bool checked_ = false;
};

}  // namespace platform

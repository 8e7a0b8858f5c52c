#pragma once
// How the keyboard moves through a dialog's controls, by the layer's rules: a radio group
// runs from a control with the group style up to the next one and only its radio buttons
// count; the group is one Tab stop (its checked button); a label's mnemonic leads to the
// next control after it, in template order, that takes the focus.

#include <vector>

#include "platform/Types.h"

class QWidget;

namespace platform {
class Button;
class Control;
}  // namespace platform

namespace platform::qt {

// The button of `radio`'s group that Tab stops at: the checked one, else the first that
// can take the focus; null when none can.
Button* radioTabStop(Button& radio);
// The button the arrow keys move to from `radio`: the next (`step` 1) or previous (-1)
// one of its group that can take the focus, round the end of the group; null when none.
Button* radioAfter(Button& radio, int step);
// Lets Tab stop only at the tab stop of each radio group among the controls shown in
// `area` (the others keep the focus on a click and the arrow keys).
void updateRadioTabStops(QWidget& area);

// The widget that shows `control`, a child of `area`; null when it has none.
QWidget* controlWidget(const QWidget& area, Handle control);
// The control whose widget the mnemonic of `label` focuses, null when none follows it.
Control* mnemonicTarget(const Control& label);

}  // namespace platform::qt

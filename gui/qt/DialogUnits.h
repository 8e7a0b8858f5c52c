#pragma once
// Dialog units to pixels, by the dialog font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.

#include <QFont>
#include <QRect>

#include "platform/Types.h"

namespace platform::qt {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    // One unit per pixel: controls of windows that are laid out in pixels, not from a
    // dialog template.
    static DialogUnits pixels() { return DialogUnits(4, 8); }
    int x(int units) const { return (units * charWidth_ + 2) / 4; }
    int y(int units) const { return (units * charHeight_ + 4) / 8; }
    QRect rect(const Rect& units) const;
    int charWidth() const { return charWidth_; }
    int charHeight() const { return charHeight_; }

private:
    DialogUnits(int charWidth, int charHeight) : charWidth_(charWidth), charHeight_(charHeight) {}

    int charWidth_;
    int charHeight_;
};

}  // namespace platform::qt

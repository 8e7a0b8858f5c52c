#include "DialogUnits.h"

#include <QFontMetrics>

namespace platform::qt {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the letters, as dialog templates were measured.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    charWidth_ = (letters / 26 + 1) / 2;
    charHeight_ = metrics.height();
}

QRect DialogUnits::rect(const Rect& units) const {
    const int left = x(units.left);
    const int top = y(units.top);
    return QRect(left, top, x(units.right) - left, y(units.bottom) - top);
}

}  // namespace platform::qt

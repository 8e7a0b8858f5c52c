/*
 * Implements the layer's drawing calls on a borrowed QPainter. Text is measured with the painter's
 * current font and shifted by the stored alignment before drawing. Lines leave out their end point
 * when they run straight. Colour, pen and current point live in the context and are applied per
 * call, with the pen applied between save() and restore() so the painter's own pen is left as it
 * was.
 */
#include "QtDrawContext.h"

#include <QFontMetrics>

#include "ImageConversion.h"

namespace platform::qt {

// Only red, green and blue are taken, so the QColor is always fully opaque.
QColor toQColor(Color color) {
    return QColor(static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)), static_cast<int>(blueOf(color)));
}

QtDrawContext::QtDrawContext(QPainter& painter) : painter_(painter) {}

void QtDrawContext::textOut(int x, int y, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    const QFontMetrics metrics = painter_.fontMetrics();
    const int width = metrics.horizontalAdvance(shown);
    int left = x;
    // Centre is tested first and needs all of its bits; otherwise any right bit moves the text.
    // For width 40 at x=100, centre gives left 80 and right gives left 60.
    if ((align_ & kAlignCenter) == kAlignCenter) {
        left = x - width / 2;
    } else if ((align_ & kAlignRight) != 0) {
        left = x - width;
    }
    int top = y;
    // Baseline puts y on the text's baseline, so the top is one ascent above it; bottom puts y
    // under the full line height.
    if ((align_ & kAlignBaseline) == kAlignBaseline) {
        top = y - metrics.ascent();
    } else if ((align_ & kAlignBottom) != 0) {
        top = y - metrics.height();
    }
    // The opaque background covers exactly the measured text box (advance width by font height),
    // not the whole line.
    if (opaque_) painter_.fillRect(QRect(left, top, width, metrics.height()), background_);
    painter_.save();
    painter_.setPen(text_);
    // drawText takes a baseline point, hence the ascent added back onto the computed top.
    painter_.drawText(QPoint(left, top + metrics.ascent()), shown);
    painter_.restore();
}

Size QtDrawContext::textExtent(const std::string& text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TextMetrics QtDrawContext::textMetrics() {
    const QFontMetrics metrics = painter_.fontMetrics();
    return {metrics.height(), metrics.ascent(), metrics.averageCharWidth()};
}

void QtDrawContext::setPen(Color color, int width) { pen_ = QPen(toQColor(color), width); }

void QtDrawContext::lineTo(int x, int y) {
    // Like a line of the layer, the end point itself is not drawn.
    const QPoint to(x, y);
    painter_.save();
    painter_.setPen(pen_);
    if (to != at_) {
        // step is the sign of each delta, for example (1,0) for a line going right.
        const QPoint step((to.x() > at_.x()) - (to.x() < at_.x()), (to.y() > at_.y()) - (to.y() < at_.y()));
        const bool straight = to.x() == at_.x() || to.y() == at_.y();
        // Only horizontal and vertical lines stop one pixel short: from (0,0) to (5,0) it draws to
        // (4,0); diagonal lines keep their end. A zero-length line draws nothing but still moves
        // the current point.
        painter_.drawLine(at_, straight ? to - step : to);
    }
    painter_.restore();
    at_ = to;
}

void QtDrawContext::fillRect(const Rect& rect, Color color) {
    painter_.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), toQColor(color));
}

void QtDrawContext::fillPattern(const Rect& rect, const Image& pattern) {
    const QPixmap tile = toPixmap(pattern);
    // A null tile returns here, before the modulo below could divide by a zero width.
    if (tile.isNull()) return;
    // The offset lines the tiles up with the painter's origin, so neighbouring fills join: with an
    // 8-pixel tile and left 13, the offset is 5, the column a fill from x=0 would show there.
    painter_.drawTiledPixmap(QRect(rect.left, rect.top, rect.width(), rect.height()), tile,
                             QPoint(rect.left % tile.width(), rect.top % tile.height()));
}

void QtDrawContext::drawImage(int x, int y, const Image& image) { painter_.drawImage(QPoint(x, y), toQImage(image)); }

}  // namespace platform::qt

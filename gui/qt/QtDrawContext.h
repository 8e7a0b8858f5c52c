/*
 * Declares the QPainter-backed drawing context and the colour conversion it shares. The context
 * keeps a reference to a painter it does not own, so it must not outlive that painter. Text
 * colour, background, opacity, alignment, pen and current point are kept in members, starting as
 * black text on opaque white, left-top aligned, with a black pen.
 */
#pragma once
// The layer's drawing context on a QPainter: owner-drawn rows and painted windows draw
// through it on screen.

#include <QPainter>
#include <QPoint>

#include "platform/DrawContext.h"

namespace platform::qt {

QColor toQColor(Color color);

class QtDrawContext final : public DrawContext {
public:
    explicit QtDrawContext(QPainter& painter);

    void setTextColor(Color color) override { text_ = toQColor(color); }
    void setBackgroundColor(Color color) override { background_ = toQColor(color); }
    void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }
    void setTextAlign(std::uint32_t align) override { align_ = align; }
    void textOut(int x, int y, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    TextMetrics textMetrics() override;

    void setPen(Color color, int width) override;
    void moveTo(int x, int y) override { at_ = QPoint(x, y); }
    void lineTo(int x, int y) override;

    void fillRect(const Rect& rect, Color color) override;
    void fillPattern(const Rect& rect, const Image& pattern) override;
    void drawImage(int x, int y, const Image& image) override;

private:
    QPainter& painter_;
    QColor text_{Qt::black};
    QColor background_{Qt::white};
    bool opaque_ = true;
    std::uint32_t align_ = kAlignLeft | kAlignTop;
    QPen pen_{Qt::black};
    // Starts at the origin until moveTo() sets it; lineTo() also moves it to its end.
    QPoint at_;
};

}  // namespace platform::qt

/*
 * Paints a window found by its handle and passes desktop close requests to it. Both do nothing
 * once the window is gone. PaintedArea routes its own paint and close events through them.
 */
#include "PaintedArea.h"

#include <QCloseEvent>
#include <QPainter>

#include "ImageConversion.h"
#include "QtDrawContext.h"
#include "platform/Application.h"
#include "platform/Window.h"

namespace platform::qt {

void paintWindow(Handle handle, QWidget& widget) {
    Window* window = Application::exists() ? Application::current().find(handle) : nullptr;
    if (window == nullptr) return;
    QPainter painter(&widget);
    painter.setFont(widget.font());
    const QPixmap tile = toPixmap(window->backgroundPattern());
    // The background pattern, when present, is tiled first so onPaint draws over it.
    if (!tile.isNull()) painter.drawTiledPixmap(widget.rect(), tile);
    QtDrawContext dc(painter);
    window->onPaint(dc);
}

void requestCloseFromDesktop(Handle handle) {
    Window* window = Application::exists() ? Application::current().find(handle) : nullptr;
    if (window == nullptr || !window->isEnabled()) return;
    window->requestClose();
    Application::current().wakeUp();
}

PaintedArea::PaintedArea(Handle window, QWidget* parent) : QWidget(parent), window_(window) {}

void PaintedArea::paintEvent(QPaintEvent*) { paintWindow(window_, *this); }

void PaintedArea::closeEvent(QCloseEvent* event) {
    // The widget goes when the window is destroyed.
    event->ignore();
    requestCloseFromDesktop(window_);
}

}  // namespace platform::qt

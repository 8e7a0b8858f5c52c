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
    if (!tile.isNull()) painter.drawTiledPixmap(widget.rect(), tile);
    QtDrawContext dc(painter);
    window->onPaint(dc);
}

PaintedArea::PaintedArea(Handle window, QWidget* parent) : QWidget(parent), window_(window) {}

void PaintedArea::paintEvent(QPaintEvent*) { paintWindow(window_, *this); }

void PaintedArea::closeEvent(QCloseEvent* event) {
    // The window decides; the widget goes when the window is destroyed.
    event->ignore();
    if (Window* window = Application::exists() ? Application::current().find(window_) : nullptr) {
        window->requestClose();
        Application::current().wakeUp();
    }
}

}  // namespace platform::qt

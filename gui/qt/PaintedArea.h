#pragma once
// The client area of a window that draws itself: the window's background pattern (or the
// palette's window colour), then the window's onPaint through a QPainter drawing context.
// As a top-level window its close box asks the window to close.

#include <QWidget>

#include "platform/Types.h"

namespace platform::qt {

class PaintedArea final : public QWidget {
public:
    PaintedArea(Handle window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Handle window_;
};

// Paints a window's background and its own drawing onto `widget`.
void paintWindow(Handle window, QWidget& widget);

// The window system's close request for a top-level window (its close box): the window
// decides. A disabled window ignores it, since a modal dialog of its own is running; its
// close box is dead until that dialog ends, as the rest of the window is.
void requestCloseFromDesktop(Handle window);

}  // namespace platform::qt

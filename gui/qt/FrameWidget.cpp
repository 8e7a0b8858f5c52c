/*
 * Main window of a frame; a close from the desktop is ignored and passed to the frame as a
 * request.
 */
#include "FrameWidget.h"

#include <QCloseEvent>

#include "PaintedArea.h"

namespace platform::qt {

FrameWidget::FrameWidget(Handle frame) : QMainWindow(nullptr), frame_(frame) {}

void FrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    requestCloseFromDesktop(frame_);
}

}  // namespace platform::qt

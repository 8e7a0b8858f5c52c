#include "FrameWidget.h"

#include <QCloseEvent>

#include "platform/Application.h"
#include "platform/Window.h"

namespace platform::qt {

FrameWidget::FrameWidget(Handle frame) : QMainWindow(nullptr), frame_(frame) {}

void FrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    Window* frame = Application::exists() ? Application::current().find(frame_) : nullptr;
    if (frame != nullptr) {
        frame->requestClose();
        Application::current().wakeUp();
    }
}

}  // namespace platform::qt

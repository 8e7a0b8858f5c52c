#pragma once
// The main window of a frame: menu bar, toolbar, status bar and the painted client area.
// The close box asks the frame to close; the frame decides.

#include <QMainWindow>

#include "platform/Types.h"

namespace platform::qt {

class FrameWidget final : public QMainWindow {
public:
    explicit FrameWidget(Handle frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Handle frame_;
};

}  // namespace platform::qt

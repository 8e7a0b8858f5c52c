// Any other window of the layer: a window that paints itself, sized in pixels; top-level,
// or an area inside its parent.
#include "ImageConversion.h"
#include "Mirrors.h"
#include "PaintedArea.h"

namespace platform::qt {
namespace {

class WindowMirror final : public WidgetMirror {
public:
    WindowMirror(Window& window, QWidget* parent) : WidgetMirror(window.handle()) {
        widget_ = new PaintedArea(window.handle(), parent);
        setWidget(widget_);
    }

    void refresh(Window& window) override {
        if (widget_->isWindow()) {
            widget_->setWindowTitle(QString::fromStdString(window.text()));
            if (!window.icon().empty()) widget_->setWindowIcon(toIcon(window.icon()));
        }
        const Rect& r = window.rect();
        if (r.width() > 0 && r.height() > 0 && QRect(r.left, r.top, r.width(), r.height()) != placed_) {
            placed_ = QRect(r.left, r.top, r.width(), r.height());
            widget_->setGeometry(placed_);
        }
        widget_->update();
    }

private:
    PaintedArea* widget_;
    QRect placed_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeWindowMirror(Window& window, QWidget* parent) {
    return std::make_unique<WindowMirror>(window, parent);
}

}  // namespace platform::qt

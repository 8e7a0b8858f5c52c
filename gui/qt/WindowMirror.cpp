// Any other window of the layer: a top-level window that paints itself, sized in pixels.
#include "ImageConversion.h"
#include "Mirrors.h"
#include "PaintedArea.h"

namespace platform::qt {
namespace {

class WindowMirror final : public WidgetMirror {
public:
    explicit WindowMirror(Window& window) : WidgetMirror(window.handle()) {
        widget_ = new PaintedArea(window.handle(), nullptr);
        setWidget(widget_);
    }

    void refresh(Window& window) override {
        widget_->setWindowTitle(QString::fromStdString(window.text()));
        if (!window.icon().empty()) widget_->setWindowIcon(toIcon(window.icon()));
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

std::unique_ptr<WidgetMirror> makeWindowMirror(Window& window) { return std::make_unique<WindowMirror>(window); }

}  // namespace platform::qt

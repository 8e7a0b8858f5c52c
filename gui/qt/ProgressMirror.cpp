// Progress bars: range and position, without a text, as on a dialog.
#include <QProgressBar>

#include "Mirrors.h"
#include "platform/ProgressBar.h"

namespace platform::qt {
namespace {

// Mirrors a ProgressBar control as a QProgressBar made inside the parent widget, which, as its Qt
// parent, deletes it.
class ProgressMirror final : public WidgetMirror {
public:
    ProgressMirror(Control& control, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(control.handle()), units_(units) {
        bar_ = new QProgressBar(parent);
        bar_->setTextVisible(false);
        setWidget(bar_);
    }

    void refresh(Window& window) override {
        auto& progress = static_cast<ProgressBar&>(window);
        placeControl(*bar_, window.rect(), units_);
        // Range before value: QProgressBar ignores a value outside its current range, so a new
        // position beyond an old maximum would be lost.
        bar_->setRange(progress.minimum(), progress.maximum());
        bar_->setValue(progress.position());
    }

private:
    const DialogUnits& units_;
    QProgressBar* bar_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeProgressMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<ProgressMirror>(control, parent, units);
}

}  // namespace platform::qt

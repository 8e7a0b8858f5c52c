// Owner-drawn list boxes: the rows are drawn by the list's parent, on screen.
#include "Mirrors.h"
#include "OwnerDrawnList.h"
#include "platform/ListBox.h"

namespace platform::qt {
namespace {

class OwnerDrawnListMirror final : public WidgetMirror {
public:
    OwnerDrawnListMirror(Control& control, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(control.handle()), units_(units) {
        list_ = new OwnerDrawnList(control.handle(), parent);
        list_->setHorizontalScrollBarPolicy(control.hasStyle(kResStyleHScroll) ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
        // The rows are painted on the viewport: its background is the one the parent colours.
        followControlColors(control.handle(), *list_->viewport());
        setWidget(list_);
    }

    void refresh(Window& window) override {
        placeControl(*list_, window.rect(), units_);
        list_->updateScrollBars();
    }

    void repaint() override { list_->viewport()->update(); }

private:
    const DialogUnits& units_;
    OwnerDrawnList* list_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeOwnerDrawnListMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<OwnerDrawnListMirror>(control, parent, units);
}

}  // namespace platform::qt

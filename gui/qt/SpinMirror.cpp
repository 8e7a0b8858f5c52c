// A vertical scroll bar used as a spin button: two arrow buttons, the upper one LineUp,
// the lower one LineDown; held down they repeat.
#include <QToolButton>

#include "Mirrors.h"
#include "platform/Messages.h"
#include "platform/ScrollBar.h"

namespace platform::qt {
namespace {

// Mirrors a scroll bar control as a plain box holding two tool buttons; each click calls
// userScroll() on the live ScrollBar with that button's code.
class SpinMirror final : public WidgetMirror {
public:
    SpinMirror(Control& control, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(control.handle()), units_(units) {
        // The box must exist before arrow() runs, because the buttons are made as its children.
        box_ = new QWidget(parent);
        up_ = arrow(Qt::UpArrow, QStringLiteral("up"), scroll::LineUp);
        down_ = arrow(Qt::DownArrow, QStringLiteral("down"), scroll::LineDown);
        setWidget(box_);
    }

    void refresh(Window& window) override {
        placeControl(*box_, window.rect(), units_);
        // The box is split by height; the lower button takes any odd pixel, so 21 pixels give 10
        // up and 11 down.
        const int half = box_->height() / 2;
        up_->setGeometry(0, 0, box_->width(), half);
        down_->setGeometry(0, half, box_->width(), box_->height() - half);
    }

private:
    QToolButton* arrow(Qt::ArrowType type, const QString& name, std::uint16_t code) {
        auto* button = new QToolButton(box_);
        button->setObjectName(name);
        button->setArrowType(type);
        // Auto-repeat makes a held button emit clicked again and again, each emission scrolling
        // one line. NoFocus leaves keyboard focus on the dialog's other controls.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(6, 6));
        // Connected through context(), so clicks stop reaching this mirror once it is destroyed; a
        // closed window makes model() null, and the click then only wakes the layer.
        QObject::connect(button, &QToolButton::clicked, context(), [this, code] {
            if (auto* bar = model<ScrollBar>()) bar->userScroll(code);
            inputHandled();
        });
        return button;
    }

    const DialogUnits& units_;
    QWidget* box_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeSpinMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<SpinMirror>(control, parent, units);
}

}  // namespace platform::qt

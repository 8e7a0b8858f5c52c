// Static texts as labels (wrapped at word ends, as static texts are) and group boxes.
#include <QGroupBox>
#include <QLabel>

#include "Mirrors.h"
#include "Mnemonics.h"
#include "platform/Control.h"

namespace platform::qt {
namespace {

class StaticMirror final : public WidgetMirror {
public:
    StaticMirror(Control& control, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(control.handle()), units_(units) {
        if (control.controlKind() == kResGroupBox) {
            group_ = new QGroupBox(parent);
            // Behind the controls it frames, so clicks reach them.
            group_->lower();
            setWidget(group_);
            return;
        }
        label_ = new QLabel(parent);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        Qt::Alignment alignment = Qt::AlignLeft;
        if (control.hasStyle(kResStyleCenter)) alignment = Qt::AlignHCenter;
        if (control.hasStyle(kResStyleRight)) alignment = Qt::AlignRight;
        if (control.hasStyle(kResStyleSunken)) {
            // A sunken field shows a value, like a read-only edit field.
            label_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label_->setMargin(1);
            label_->setIndent(2);
            label_->setWordWrap(false);
            alignment |= Qt::AlignVCenter;
        } else {
            alignment |= Qt::AlignTop;
        }
        label_->setAlignment(alignment);
        followControlColors(control.handle(), *label_);
        setWidget(label_);
    }

    void refresh(Window& window) override {
        placeControl(*widget(), window.rect(), units_);
        if (group_ != nullptr) {
            group_->setTitle(plainCaption(window.text()));
        } else {
            label_->setText(plainCaption(window.text()));
        }
    }

private:
    const DialogUnits& units_;
    QLabel* label_ = nullptr;
    QGroupBox* group_ = nullptr;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeStaticMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<StaticMirror>(control, parent, units);
}

}  // namespace platform::qt

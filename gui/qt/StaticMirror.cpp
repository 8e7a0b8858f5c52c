// Static texts as labels (wrapped at word ends, as static texts are) and group boxes. A
// label's mnemonic ("&Device:") shows underlined and its Alt key focuses the control that
// follows the label in the template.
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

#include "DialogNavigation.h"
#include "Mirrors.h"
#include "Mnemonics.h"
#include "platform/Control.h"

namespace platform::qt {
namespace {

// The control a label's mnemonic leads to is known once the dialog has all its controls:
// it becomes the label's buddy when the label shows, and is looked up again when the
// mnemonic is pressed, as controls may have been disabled or hidden since.
class LabelMnemonic final : public QObject {
public:
    LabelMnemonic(Handle label, QLabel& widget) : QObject(&widget), label_(label), widget_(widget) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QWidget* target = targetWidget();
            if (target != nullptr && widget_.buddy() == nullptr) {
                widget_.setBuddy(target);
                if (Window* label = Application::current().find(label_)) widget_.setText(caption(label->text()));
            }
        } else if (event->type() == QEvent::Shortcut) {
            if (QWidget* target = targetWidget()) {
                target->setFocus(Qt::ShortcutFocusReason);
                widget_.window()->setAttribute(Qt::WA_KeyboardFocusChange);
            }
            return true;
        }
        return false;
    }

private:
    QWidget* targetWidget() const {
        if (!Application::exists() || widget_.parentWidget() == nullptr) return nullptr;
        auto* label = dynamic_cast<Control*>(Application::current().find(label_));
        Control* target = label != nullptr ? mnemonicTarget(*label) : nullptr;
        return target != nullptr ? controlWidget(*widget_.parentWidget(), target->handle()) : nullptr;
    }

    Handle label_;
    QLabel& widget_;
};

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
        label_->installEventFilter(new LabelMnemonic(control.handle(), *label_));
        setWidget(label_);
    }

    void refresh(Window& window) override {
        placeControl(*widget(), window.rect(), units_);
        if (group_ != nullptr) {
            group_->setTitle(plainCaption(window.text()));
        } else {
            // The label draws the mnemonic once it has a buddy; until then, the text as drawn.
            label_->setText(label_->buddy() != nullptr ? caption(window.text()) : plainCaption(window.text()));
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

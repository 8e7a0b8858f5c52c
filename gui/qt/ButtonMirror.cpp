// Push buttons, the default button, radio buttons and check boxes. The check marks follow
// the button objects: a click goes to userClick, which decides for the whole radio group.
// In a radio group the arrow keys move to the next button and check it, and Tab stops at
// the group's checked button only.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "DialogNavigation.h"
#include "Mirrors.h"
#include "Mnemonics.h"
#include "platform/Button.h"

namespace platform::qt {
namespace {

Button* buttonOf(Handle handle) {
    return Application::exists() ? dynamic_cast<Button*>(Application::current().find(handle)) : nullptr;
}

// A radio button whose arrow keys follow the layer's radio group, not Qt's.
class GroupRadioButton final : public QRadioButton {
public:
    GroupRadioButton(Handle handle, QWidget* parent) : QRadioButton(parent), handle_(handle) {
        setAutoExclusive(false);  // the group is the button objects' business
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool noModifiers = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        int step = 0;
        if (noModifiers && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left)) step = -1;
        if (noModifiers && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)) step = 1;
        Button* self = buttonOf(handle_);
        if (step == 0 || self == nullptr) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        event->accept();
        Button* next = radioAfter(*self, step);
        if (next == nullptr) return;
        if (QWidget* widget = controlWidget(*parentWidget(), next->handle())) {
            widget->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        // Moving onto a radio button checks it, as a click does.
        next->userClick();
        Application::current().wakeUp();
    }

private:
    Handle handle_;
};

class ButtonMirror final : public WidgetMirror {
public:
    ButtonMirror(Button& button, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(button.handle()), units_(units) {
        switch (button.controlKind()) {
        case kResRadio: {
            button_ = new GroupRadioButton(button.handle(), parent);
            break;
        }
        case kResCheckBox: button_ = new QCheckBox(parent); break;
        default: {
            auto* push = new QPushButton(parent);
            push->setAutoDefault(true);
            push->setDefault(button.isDefault());
            button_ = push;
            break;
        }
        }
        // The click may destroy the window and this mirror with it: the slot keeps to the
        // handle and a guarded pointer to the widget, which is deleted later.
        const Handle handle = button.handle();
        QObject::connect(button_, &QAbstractButton::clicked, context(),
                         [handle, widget = QPointer<QAbstractButton>(button_)] {
                             if (auto* b = buttonOf(handle)) b->userClick();
                             // Qt toggled the mark; the button object decides it, also when its
                             // state did not change (a click on the checked radio button).
                             Button* b = buttonOf(handle);
                             if (b != nullptr && widget != nullptr && widget->isCheckable()) {
                                 const QSignalBlocker blocker(widget.data());
                                 widget->setChecked(b->isChecked());
                             }
                             inputHandled();
                         });
        setWidget(button_);
    }

    void refresh(Window& window) override {
        auto& button = static_cast<Button&>(window);
        placeControl(*button_, window.rect(), units_);
        button_->setText(caption(button.text()));
        const QSignalBlocker blocker(button_);
        if (button_->isCheckable()) button_->setChecked(button.isChecked());
        if (button.controlKind() == kResRadio) updateRadioTabStops(*button_->parentWidget());
    }

private:
    const DialogUnits& units_;
    QAbstractButton* button_ = nullptr;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeButtonMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<ButtonMirror>(static_cast<Button&>(control), parent, units);
}

}  // namespace platform::qt

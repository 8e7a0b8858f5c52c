// Push buttons, the default button, radio buttons and check boxes. The check marks follow
// the button objects: a click goes to userClick, which decides for the whole radio group.
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "Mirrors.h"
#include "Mnemonics.h"
#include "platform/Button.h"

namespace platform::qt {
namespace {

Button* buttonOf(Handle handle) {
    return Application::exists() ? dynamic_cast<Button*>(Application::current().find(handle)) : nullptr;
}

class ButtonMirror final : public WidgetMirror {
public:
    ButtonMirror(Button& button, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(button.handle()), units_(units) {
        switch (button.controlKind()) {
        case kResRadio: {
            auto* radio = new QRadioButton(parent);
            radio->setAutoExclusive(false);  // the group is the button objects' business
            button_ = radio;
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

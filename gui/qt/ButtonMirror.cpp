// Push buttons, the default button, radio buttons and check boxes. The check marks follow
// the button objects: a click goes to userClick, which decides for the whole radio group.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "Mirrors.h"
#include "Mnemonics.h"
#include "platform/Button.h"

namespace platform::qt {
namespace {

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
        QObject::connect(button_, &QAbstractButton::clicked, context(), [this] {
            if (auto* b = model<Button>()) b->userClick();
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

// Combo boxes, with an edit field or a drop-down list only. A row the user picks goes to
// userSelect, typing to userSetEditText. Nothing is completed or added behind the combo
// object's back.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "Mirrors.h"
#include "platform/ComboBox.h"

namespace platform::qt {
namespace {

class ComboMirror final : public WidgetMirror {
public:
    ComboMirror(ComboBox& combo, QWidget* parent, const DialogUnits& units)
        : WidgetMirror(combo.handle()), units_(units) {
        combo_ = new QComboBox(parent);
        combo_->setEditable(combo.hasEditField());
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setMaxVisibleItems(12);
        QObject::connect(combo_, &QComboBox::activated, context(), [this](int index) {
            if (auto* c = model<ComboBox>()) c->userSelect(index);
            inputHandled();
        });
        if (QLineEdit* edit = combo_->lineEdit()) {
            combo_->setCompleter(nullptr);
            QObject::connect(edit, &QLineEdit::textEdited, context(), [this](const QString& text) {
                if (auto* c = model<ComboBox>()) c->userSetEditText(text.toStdString());
                inputHandled();
            });
        }
        setWidget(combo_);
    }

    void refresh(Window& window) override {
        auto& combo = static_cast<ComboBox&>(window);
        // Templates give a combo box its closed height, or the height with the list dropped.
        QRect rect = units_.rect(window.rect());
        const int closed = combo_->sizeHint().height();
        if (rect.height() > 2 * closed) rect.setHeight(closed);
        if (combo_->geometry() != rect) combo_->setGeometry(rect);

        const QSignalBlocker blocker(combo_);
        const QSignalBlocker editBlocker(combo_->lineEdit());
        bool same = combo_->count() == combo.count();
        for (int i = 0; same && i < combo.count(); ++i)
            same = combo_->itemText(i).toStdString() == combo.getItemText(i);
        if (!same) {
            combo_->clear();
            for (const auto& item : combo.items()) combo_->addItem(QString::fromStdString(item));
        }
        if (combo_->currentIndex() != combo.getCurSel()) combo_->setCurrentIndex(combo.getCurSel());
        if (QLineEdit* edit = combo_->lineEdit()) {
            const QString text = QString::fromStdString(combo.text());
            if (edit->text() != text) edit->setText(text);
        }
    }

private:
    const DialogUnits& units_;
    QComboBox* combo_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeComboMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<ComboMirror>(static_cast<ComboBox&>(control), parent, units);
}

}  // namespace platform::qt

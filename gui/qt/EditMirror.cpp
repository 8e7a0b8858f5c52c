// Edit fields: one line (QLineEdit) or several (QPlainTextEdit). Typing reaches the edit
// object as userSetText; a read-only field has the dialog's colour, as it does on a dialog.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "Mirrors.h"
#include "platform/Edit.h"

namespace platform::qt {
namespace {

// One mirror holds either line_ or multi_, chosen once from the multi-line style. The other stays
// null, and refresh branches on line_.
class EditMirror final : public WidgetMirror {
public:
    EditMirror(Edit& edit, QWidget* parent, const DialogUnits& units) : WidgetMirror(edit.handle()), units_(units) {
        if (edit.hasStyle(kResStyleMultiLine)) {
            multi_ = new QPlainTextEdit(parent);
            // textChanged also fires for text set in code. refresh blocks the widget's signals
            // while it sets the text, so only typing reaches userSetText.
            QObject::connect(multi_, &QPlainTextEdit::textChanged, context(), [this] {
                if (auto* e = model<Edit>()) e->userSetText(multi_->toPlainText().toStdString());
                inputHandled();
            });
            setWidget(multi_);
        } else {
            line_ = new QLineEdit(parent);
            if (edit.hasStyle(kResStyleRight)) line_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The number style lets through digits only; an empty field is also accepted.
            if (edit.hasStyle(kResStyleNumber)) {
                line_->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line_));
            }
            // textEdited fires only for user edits, so setText in refresh does not echo back to
            // the model.
            QObject::connect(line_, &QLineEdit::textEdited, context(), [this](const QString& text) {
                if (auto* e = model<Edit>()) e->userSetText(text.toStdString());
                inputHandled();
            });
            setWidget(line_);
        }
        // The edit field also takes the colours its parent answers at each paint.
        followControlColors(edit.handle(), *widget());
    }

    void refresh(Window& window) override {
        auto& edit = static_cast<Edit&>(window);
        placeControl(*widget(), window.rect(), units_);
        const QString text = QString::fromStdString(edit.text());
        const QSignalBlocker blocker(widget());
        if (line_ != nullptr) {
            // The text is replaced only when it differs, so a refresh that brings back what was
            // just typed leaves the cursor alone.
            if (line_->text() != text) line_->setText(text);
            line_->setReadOnly(edit.isReadOnly());
            // A limit of 0 means the default 32767 characters, which is QLineEdit's own default
            // maximum length.
            line_->setMaxLength(edit.limitText() != 0 ? static_cast<int>(edit.limitText()) : 32767);
        } else {
            if (multi_->toPlainText() != text) multi_->setPlainText(text);
            multi_->setReadOnly(edit.isReadOnly());
        }
        // Base is taken from the parent's palette on every refresh, so a field that becomes
        // editable again gets the parent's Base back instead of keeping Window.
        QPalette palette = widget()->palette();
        const QWidget* parent = widget()->parentWidget();
        const QPalette& base = parent != nullptr ? parent->palette() : QPalette();
        palette.setColor(QPalette::Base, edit.isReadOnly() ? base.color(QPalette::Window) : base.color(QPalette::Base));
        widget()->setPalette(palette);
    }

private:
    const DialogUnits& units_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeEditMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<EditMirror>(static_cast<Edit&>(control), parent, units);
}

}  // namespace platform::qt

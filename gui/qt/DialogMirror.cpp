// A dialog as a fixed-size top-level window of the template's size in dialog units.
#include "DialogWidget.h"
#include "Mirrors.h"
#include "platform/Dialog.h"

namespace platform::qt {
namespace {

// Shows a Dialog through a DialogWidget; refresh keeps the title and the fixed size in step with
// the dialog object.
class DialogMirror final : public WidgetMirror {
public:
    DialogMirror(Dialog& dialog, const DialogUnits& units) : WidgetMirror(dialog.handle()), units_(units) {
        widget_ = new DialogWidget(dialog.handle());
        // The title bar has no minimise or maximise buttons. The system menu and close box are
        // added only when the template asks for them or when there is no template at all.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const ResDialog* resource = dialog.dialogTemplate();
        if (resource == nullptr || (resource->style & (kResDialogSystemMenu | kResDialogModalFrame)) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        widget_->setWindowFlags(flags);
        setWidget(widget_);
    }

    void refresh(Window& window) override {
        widget_->setWindowTitle(QString::fromStdString(window.text()));
        const QRect rect = units_.rect(window.rect());
        // An empty or inverted rectangle leaves the size unchanged, so a dialog without a usable
        // size keeps its current one.
        if (rect.size() != widget_->size() && rect.width() > 0 && rect.height() > 0) widget_->setFixedSize(rect.size());
    }

private:
    DialogWidget* widget_;
    const DialogUnits& units_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeDialogMirror(Dialog& dialog, const DialogUnits& units) {
    return std::make_unique<DialogMirror>(dialog, units);
}

}  // namespace platform::qt

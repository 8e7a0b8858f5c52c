// Controls by kind, their placement, and the colours a parent may give them.
#include <QEvent>
#include <QPalette>

#include "Mirrors.h"
#include "platform/Control.h"
#include "platform/Messages.h"

namespace platform::qt {
namespace {

// Before each paint, asks the control's parent for its colours, as a control does.
class ControlColorFilter final : public QObject {
public:
    // The filter's parent is the widget it watches, so Qt deletes the filter along with the
    // widget.
    ControlColorFilter(Handle control, QObject* parent) : QObject(parent), control_(control) {}

    // Every path returns false, so the paint always goes on to the widget; the filter only adjusts
    // the palette before it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !Application::exists()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        Window* control = Application::current().find(control_);
        // A control with no parent window has nobody to ask, so it keeps its palette.
        if (control == nullptr || control->parentHandle() == 0) return false;
        ControlColor color;
        color.control = control_;
        // The reply is read from color as soon as send returns.
        Application::current().send(control->parentHandle(), msg::ControlColor, 0, reinterpret_cast<LParam>(&color));
        // Nothing changed since the last paint: both replies are uncoloured, or both are coloured
        // with the same text and background. Leaving early means setPalette runs only on a change.
        if (color.set == colored_ && (!color.set || (color.text == text_ && color.background == background_))) {
            return false;
        }
        colored_ = color.set;
        text_ = color.text;
        background_ = color.background;
        // The palette starts from the parent widget's palette, so a control whose colours are
        // withdrawn goes back to the parent's look instead of keeping the old colours.
        QPalette palette = widget->parentWidget() != nullptr ? widget->parentWidget()->palette() : QPalette();
        if (color.set) {
            const QColor text(static_cast<int>(redOf(color.text)), static_cast<int>(greenOf(color.text)),
                              static_cast<int>(blueOf(color.text)));
            const QColor background(static_cast<int>(redOf(color.background)),
                                    static_cast<int>(greenOf(color.background)),
                                    static_cast<int>(blueOf(color.background)));
            // One text colour covers labels (WindowText) and edit text (Text); one background
            // covers Window and Base.
            palette.setColor(QPalette::WindowText, text);
            palette.setColor(QPalette::Text, text);
            palette.setColor(QPalette::Window, background);
            palette.setColor(QPalette::Base, background);
        }
        widget->setPalette(palette);
        // The background is filled only while the control is coloured; otherwise the parent shows
        // through.
        widget->setAutoFillBackground(color.set);
        return false;
    }

private:
    Handle control_;
    // This is the last reply seen. It starts uncoloured, so a first reply without colours leaves
    // the palette alone.
    bool colored_ = false;
    Color text_ = 0;
    Color background_ = 0;
};

}  // namespace

// The widget is moved or resized only when its pixel geometry actually differs from the converted
// template rectangle.
void placeControl(QWidget& widget, const Rect& dialogUnits, const DialogUnits& units) {
    const QRect rect = units.rect(dialogUnits);
    if (widget.geometry() != rect) widget.setGeometry(rect);
}

void followControlColors(Handle control, QWidget& widget) {
    widget.installEventFilter(new ControlColorFilter(control, &widget));
}

// The mirror is picked by control kind. An owner-drawn list box gets its own mirror, and a scroll
// bar is shown as a spin control. Kinds not listed give null, so callers must cope with a control
// that has no mirror.
std::unique_ptr<WidgetMirror> makeControlMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    switch (control.controlKind()) {
    case kResStatic:
    case kResGroupBox: return makeStaticMirror(control, parent, units);
    case kResEdit: return makeEditMirror(control, parent, units);
    case kResPushButton:
    case kResDefButton:
    case kResRadio:
    case kResCheckBox: return makeButtonMirror(control, parent, units);
    case kResListBox:
        return control.hasStyle(kResStyleOwnerDraw) ? makeOwnerDrawnListMirror(control, parent, units)
                                                    : makeListMirror(control, parent, units);
    case kResComboBox:
    case kResDropList: return makeComboMirror(control, parent, units);
    case kResScrollBar: return makeSpinMirror(control, parent, units);
    case kResProgress: return makeProgressMirror(control, parent, units);
    }
    return nullptr;
}

}  // namespace platform::qt

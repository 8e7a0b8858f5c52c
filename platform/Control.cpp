/*
 * Creates a control from a template entry by turning it into WindowParams under its parent, then
 * applies the disabled style. notifyParent sends the parent a Command carrying the control id, the
 * notification code and the control's handle.
 */
#include "Control.h"

#include "Application.h"

namespace platform {

bool Control::createControl(Window& parent, const ResControl& entry) {
    WindowParams params;
    params.parent = parent.handle();
    params.id = entry.id;
    params.text = entry.text != nullptr ? entry.text : "";
    // The entry gives position plus size; the rectangle needs right and bottom edges.
    params.rect = {entry.x, entry.y, entry.x + entry.cx, entry.y + entry.cy};
    params.visible = (style_ & kResStyleHidden) == 0;
    if (!createWindow(params)) return false;
    if ((style_ & kResStyleDisabled) != 0) enable(false);
    return true;
}

void Control::setFont(const Font& font) { setShown(font_, font); }

void Control::notifyParent(std::uint16_t code) {
    if (parentHandle() != 0) {
        // The send is synchronous, so the parent's handler runs before the user...() call returns.
        // A control without a parent sends nothing.
        Application::current().send(parentHandle(), msg::Command, makeCommandParam(id(), code),
                                    static_cast<LParam>(handle()));
    }
}

}  // namespace platform

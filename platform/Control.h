#pragma once
// A dialog control: a child window with a control id whose state is a model the backend
// shows. User input arrives through the user...() calls, which change the model and send
// the notification a control sends to its parent.

#include <cstdint>
#include <optional>
#include <string>

#include "DrawContext.h"
#include "Font.h"
#include "ResourceFormat.h"
#include "Window.h"

namespace platform {

// What an owner-drawn list asks its owner to draw.
struct DrawItem {
    enum class Action { DrawEntire, Select, Focus };
    unsigned controlId = 0;
    int itemIndex = -1;
    std::uintptr_t itemData = 0;
    Action action = Action::DrawEntire;
    bool selected = false;
    bool focused = false;
    Rect rect;
    DrawContext* dc = nullptr;
};

// A parent may colour a control: it fills in the colours and sets `set`.
struct ControlColor {
    Handle control = 0;
    Color text = 0;
    Color background = 0;
    bool set = false;
};

class Control : public Window {
public:
    Control(ResControlKind kind, std::uint32_t style) : kind_(kind), style_(style) {}
    const char* kind() const override { return "control"; }
    ResControlKind controlKind() const { return kind_; }
    std::uint32_t style() const { return style_; }
    bool hasStyle(std::uint32_t bits) const { return (style_ & bits) == bits; }

    // Creates the control as a child of `parent` from a template entry (dialog units).
    bool createControl(Window& parent, const ResControl& entry);

    // The font the control shows its text in; empty: its dialog's font.
    void setFont(const Font& font);
    const std::optional<Font>& font() const { return font_; }

protected:
    // Sends the command notification to the parent, as a control does on user input.
    void notifyParent(std::uint16_t code);

private:
    ResControlKind kind_;
    std::uint32_t style_;
    std::optional<Font> font_;
};

}  // namespace platform

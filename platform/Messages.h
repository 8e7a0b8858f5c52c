#pragma once
// Message numbers and notification codes of the window layer. User messages start at
// kWmUser; the numbers below it are the layer's own.

#include <cstdint>

#include "Types.h"

namespace platform {

inline constexpr std::uint32_t kWmUser = 0x0400;

namespace msg {
inline constexpr std::uint32_t Create = 0x0001;
inline constexpr std::uint32_t Destroy = 0x0002;
inline constexpr std::uint32_t Close = 0x0010;        // close request (close box, Alt+F4)
inline constexpr std::uint32_t Command = 0x0111;      // wParam: id | code << 16, lParam: control handle
inline constexpr std::uint32_t Timer = 0x0113;        // wParam: timer id
inline constexpr std::uint32_t VScroll = 0x0115;      // wParam: scroll code | position << 16, lParam: scroll bar handle
inline constexpr std::uint32_t Quit = 0x0012;         // ends the main loop
inline constexpr std::uint32_t DrawItem = 0x002B;     // lParam: DrawItem*, to the owner of an owner-drawn list
inline constexpr std::uint32_t MeasureItem = 0x002C;  // wParam: control id; result: row height in pixels
inline constexpr std::uint32_t ControlColor = 0x0134;  // lParam: ControlColor*, to a control's parent
}  // namespace msg

// Notification codes carried in the high word of a command's wParam.
namespace notify {
inline constexpr std::uint16_t ButtonClicked = 0;
inline constexpr std::uint16_t SelChange = 1;       // list box and combo box selection changed
inline constexpr std::uint16_t DoubleClick = 2;     // list box row double-clicked
inline constexpr std::uint16_t EditChange = 0x300;  // edit text or combo box edit field changed by the user
}  // namespace notify

// Scroll codes of msg::VScroll.
namespace scroll {
inline constexpr std::uint16_t LineUp = 0;
inline constexpr std::uint16_t LineDown = 1;
inline constexpr std::uint16_t PageUp = 2;
inline constexpr std::uint16_t PageDown = 3;
inline constexpr std::uint16_t ThumbPosition = 4;
inline constexpr std::uint16_t EndScroll = 8;
}  // namespace scroll

// Dialog results and standard button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

constexpr WParam makeCommandParam(unsigned id, std::uint16_t code) {
    return static_cast<WParam>((id & 0xFFFFu) | (static_cast<unsigned>(code) << 16));
}
constexpr unsigned commandId(WParam w) { return static_cast<unsigned>(w & 0xFFFFu); }
constexpr std::uint16_t commandCode(WParam w) { return static_cast<std::uint16_t>((w >> 16) & 0xFFFFu); }

}  // namespace platform

/*
 * Turns a user's scroll action into a vertical-scroll message to the parent.
 */
#include "ScrollBar.h"

#include "Application.h"
#include "Messages.h"

namespace platform {

void ScrollBar::userScroll(std::uint16_t code, int thumbPosition) {
    if (!isEnabled() || parentHandle() == 0) return;
    // The code goes in the low word and the thumb's low 16 bits in the high word; code 5 with
    // thumb 3 gives 0x00030005.
    const auto wParam = static_cast<WParam>(code) | (static_cast<WParam>(thumbPosition & 0xFFFF) << 16);
    Application::current().send(parentHandle(), msg::VScroll, wParam, static_cast<LParam>(handle()));
}

}  // namespace platform

/*
 * Replaces the watched trigger under the line's lock and builds the notification that derived
 * lines give when the trigger arrives.
 */
#include "TriggerLine.h"

#include "protocol/LineMessages.h"

namespace download {

std::size_t TriggerLine::SetTrigger(std::string_view text) {
    // m_trigger is guarded by m_lock, so a search never sees it half replaced.
    std::lock_guard lock(m_lock);
    m_trigger.assign(text.begin(), text.end());
    return text.size();
}

protocol::Line::Finding TriggerLine::triggered() {
    // posted false makes this a sent notification: the owner handles it before the reply buffer is
    // emptied.
    return {.message = protocol::WM_LINE_TRIGGER,
            .wParam = 0,
            .lParam = 0,
            .posted = false,
            .debugLines = {"Triggered !!\n"}};
}

}  // namespace download

/*
 * Keeps the texts of the bar's panes and notifies on changes.
 */
#include "StatusBar.h"

namespace platform {

bool StatusBar::create(Window& frame, unsigned id) { return createBarOf(frame, id); }

bool StatusBar::setPanes(std::size_t count) {
    // Zero is refused, so pane 0, the message pane, always exists. resize keeps the texts of the
    // panes that remain.
    if (count == 0) return false;
    panes_.resize(count);
    notifyChanged();
    return true;
}

void StatusBar::setPaneText(std::size_t pane, const std::string& text) {
    if (pane < panes_.size()) setShown(panes_[pane], text);
}

std::string StatusBar::paneText(std::size_t pane) const { return pane < panes_.size() ? panes_[pane] : std::string(); }

}  // namespace platform

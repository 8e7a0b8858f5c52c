/*
 * Creates the owner window and records line frame, error and trigger notifications; other messages
 * go to the base window.
 */
#include "LineOwner.h"

#include "protocol/LineMessages.h"

namespace download::testing {

bool LineOwner::create() {
    platform::WindowParams params;
    params.text = "owner";
    return createWindow(params);
}

platform::LResult LineOwner::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message != protocol::WM_LINE_FRAME && message != protocol::WM_LINE_ERROR &&
        message != protocol::WM_LINE_TRIGGER) {
        return Window::onMessage(message, wParam, lParam);
    }
    // The notice is recorded before onNotice runs, so the callback sees it as the last entry.
    notices.push_back({message, wParam});
    if (onNotice) onNotice();
    return 0;
}

}  // namespace download::testing

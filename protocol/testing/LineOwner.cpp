/*
 * Records each line message this window receives, in arrival order. Frame, error and progress
 * messages also copy the frame held by the newest open line when that line is a JB_V24. Every
 * message then goes into notices, and onNotice runs with it.
 */
#include "LineOwner.h"

#include "protocol/JB_V24.h"

namespace protocol::testing {

bool LineOwner::create() {
    platform::WindowParams params;
    params.text = "line owner";
    return createWindow(params);
}

platform::LResult LineOwner::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message != WM_LINE_FRAME && message != WM_LINE_ERROR && message != WM_LINE_PROGRESS &&
        message != WM_LINE_TRIGGER) {
        return Window::onMessage(message, wParam, lParam);
    }
    const auto* line = dynamic_cast<const JB_V24*>(Line::newestOpen());
    // When no controller line is open, every recorded frame is empty.
    const Bytes current = line != nullptr ? line->CopyFrame() : Bytes{};
    switch (message) {
    case WM_LINE_FRAME: frames.push_back(current); break;
    case WM_LINE_ERROR:
        // An error keeps the frame only when lParam is non-zero.
        errors.push_back({static_cast<LineError>(wParam), lParam, lParam != 0 ? current : Bytes{}});
        break;
    case WM_LINE_PROGRESS: progress.push_back(lParam); break;
    default: break;
    }
    notices.push_back({message, wParam});
    if (onNotice) onNotice(notices.back());
    return 0;
}

}  // namespace protocol::testing

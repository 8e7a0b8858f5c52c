#include "LineEvents.h"

#include "protocol/JB_V24.h"

namespace functions {
namespace {

std::vector<std::uint8_t> currentFrame() {
    return protocol::g_currentLine != nullptr ? protocol::g_currentLine->CopyFrame() : std::vector<std::uint8_t>{};
}

}  // namespace

bool LineEvents::routeLineMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case protocol::WM_LINE_FRAME: onLineFrame(currentFrame()); return true;
    case protocol::WM_LINE_ERROR:
        // Checksum and status errors come with the frame buffer; a time-out with none.
        onLineError(static_cast<protocol::LineError>(wParam),
                    lParam != 0 ? currentFrame() : std::vector<std::uint8_t>{});
        return true;
    case protocol::WM_LINE_PROGRESS: onLineProgress(static_cast<std::size_t>(lParam)); return true;
    case protocol::WM_LINE_TRIGGER: onLineTrigger(); return true;
    default: return false;
    }
}

}  // namespace functions

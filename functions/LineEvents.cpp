/*
 * Turns line window messages into virtual calls: each line message maps to one handler, and any
 * other message is left to the caller. When a frame comes with the message, the reply is copied
 * from the frame source before its handler runs.
 */
#include "LineEvents.h"

namespace functions {

bool LineEvents::routeLineMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam,
                                  const FrameSource& frame) {
    // Without a frame source the handler gets an empty reply.
    const auto copy = [&frame] { return frame ? frame() : std::vector<std::uint8_t>{}; };
    switch (message) {
    case protocol::WM_LINE_FRAME: onLineFrame(copy()); return true;
    case protocol::WM_LINE_ERROR:
        // Checksum and status errors come with the frame buffer; a time-out with none.
        onLineError(static_cast<protocol::LineError>(wParam), lParam != 0 ? copy() : std::vector<std::uint8_t>{});
        return true;
    // lParam carries the count of reply bytes received so far.
    case protocol::WM_LINE_PROGRESS: onLineProgress(static_cast<std::size_t>(lParam)); return true;
    case protocol::WM_LINE_TRIGGER: onLineTrigger(); return true;
    default: return false;
    }
}

}  // namespace functions

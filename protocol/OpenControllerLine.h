#pragma once
// The one way a function window opens its controller line: a new line as a hidden child
// of the window, its port opened (the technician is told when it cannot be), the reply
// time-out, the window as the receiver of the line's messages, the progress step, and the
// trace window when one is shown. When the port cannot be opened no line is left behind.

#include <chrono>
#include <cstdint>

#include "TraceSink.h"
#include "platform/Types.h"

namespace protocol {

class JB_V24;

struct LineSetup {
    std::chrono::milliseconds timeout{5000};  // allowed for a reply, counted from its send
    std::uint16_t progressStep = 0;           // received bytes per WM_LINE_PROGRESS; 0 for none
    bool traced = true;                       // feed the trace window (the auto-detection is never traced)
};

// The line of `owner`, open; null when the port cannot be opened.
JB_V24* openControllerLine(platform::Handle owner, const LineSetup& setup);

// The trace window that lines opened from now on feed: set by its owner while the trace
// window's window exists, null otherwise. A line gets it only when it is opened, so a
// trace window shown later does not see the lines already open. User-interface thread.
void setTraceWindow(TraceSink* traceWindow);
TraceSink* traceWindow();

}  // namespace protocol

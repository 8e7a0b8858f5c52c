#include "JB_V24.h"

#include <cstdio>

#include "CheckV24Data.h"
#include "ControllerFrame.h"
#include "LineTraceTexts.h"
#include "platform/Application.h"
#include "platform/Debug.h"

namespace protocol {

namespace {

void debugSink(std::string_view text) { platform::debugTrace(text); }

}  // namespace

// Bounded by the frame check itself (kLongestReplyFrame); the line's own bound lies a
// chunk above it and never cuts what the check keeps.
JB_V24::JB_V24() : Line("JB V24Wnd", "JB_V24", kLongestReplyFrame + 512) {}

void JB_V24::SetProgressStep(std::uint16_t step) {
    m_progressStep = step;
    m_progressCount = 0;
}

int JB_V24::SendMessage(std::span<const std::uint8_t> request) {
    const std::vector<std::uint8_t> frame = buildControllerFrame(request);
    platform::debugTrace(trace::kSendClearsBuffer);
    armForSend();
    const std::size_t written = WriteBlock(frame);
    if (written != frame.size()) {
        // Not an error of its own: the request ends in its time-out.
        platform::debugTraceF("JB_V24::SendMessage(): %zu of %zu bytes written\n", written, frame.size());
    }
    return static_cast<int>(written) - static_cast<int>(kFrameTrailerLength);
}

std::vector<std::uint8_t> JB_V24::CopyFrame() const {
    std::lock_guard lock(m_lock);
    return m_received;
}

void JB_V24::CommEvent() {
    platform::debugTrace(trace::kChunkBegin);
    Line::CommEvent();
    platform::debugTrace(trace::kChunkEnd);
}

Line::Finding JB_V24::examineReceived(std::size_t /*before*/) {
    const FrameCheck check = CheckV24Data(m_received, debugSink);
    if (check.found) {
        char posting[96];
        std::snprintf(posting, sizeof posting, trace::kNowPostingFormat, static_cast<unsigned>(notifyWindow()));
        return {.message = WM_LINE_FRAME,
                .lParam = frameBufferParam(),
                .posted = true,
                .debugLines = {std::string(trace::kFrameFound), posting}};
    }
    if (check.error != LineError::None) {
        return {.message = WM_LINE_ERROR,
                .wParam = static_cast<platform::WParam>(check.error),
                .lParam = frameBufferParam(),
                .posted = false,
                .debugLines = {std::string(trace::kFrameErrorFound)}};
    }
    return {};
}

void JB_V24::received(std::size_t before, platform::Handle notify) {
    const std::uint32_t step = m_progressStep.load();
    if (step != 0 && before / step > m_progressCount.load()) {
        platform::postMessage(notify, WM_LINE_PROGRESS, 0, static_cast<platform::LParam>(before));
        m_progressCount = before / step;
    }
}

void JB_V24::prepareLine() {
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(false, true);
}

}  // namespace protocol

/*
 * Carries out the shared dialogue with the controller. openLine records the controller line both
 * as the line and as the line that sends, while adoptLine records only the line. sendRequest
 * therefore sends nothing on an adopted line, and replies are copied only from the controller
 * line. routeLineMessage clears the waiting flag for every reply or failure. It drops line
 * messages after silenceLine and otherwise dispatches them to the virtual handlers.
 */
#include "Dialogue.h"

#include "LineFailureBox.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "protocol/JB_V24.h"

namespace functions {

Notice notice(unsigned textId, unsigned captionId, platform::MessageIcon icon) {
    return {platform::loadString(textId), platform::loadString(captionId), icon};
}

void tell(const Notice& notice, platform::Handle owner) {
    // A notice with empty text shows no box.
    if (notice.text.empty()) return;
    platform::messageBox(notice.text, notice.caption, notice.icon, platform::MessageButtons::Ok, owner);
}

bool Dialogue::openLine(platform::Handle window, const protocol::LineSetup& setup) {
    m_controllerLine = protocol::openControllerLine(window, setup);
    m_line = m_controllerLine;
    return m_line != nullptr;
}

// The controller line stays as it was, so sendRequest and the copying of frames do not use the
// adopted line.
bool Dialogue::adoptLine(protocol::Line* line) {
    m_line = line;
    return m_line != nullptr;
}

void Dialogue::sendRequest(const protocol::Request& request) {
    if (m_controllerLine == nullptr) return;
    m_awaitingReply = true;
    m_controllerLine->SendMessage(request);
}

bool Dialogue::routeLineMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // The flag is cleared before the silence check, so awaitingReply() turns false even for a
    // reply that is dropped.
    if (message == protocol::WM_LINE_FRAME || message == protocol::WM_LINE_ERROR) m_awaitingReply = false;
    // A reply already on its way when the line was silenced changes nothing.
    if (m_silenced) {
        // A silenced dialogue still claims every line message, so none falls through to other
        // handling.
        return message == protocol::WM_LINE_FRAME || message == protocol::WM_LINE_ERROR ||
               message == protocol::WM_LINE_PROGRESS || message == protocol::WM_LINE_TRIGGER;
    }
    // Without a controller line, for example on an adopted download line, every reply handed on is
    // empty.
    const auto frame = [this] {
        return m_controllerLine != nullptr ? m_controllerLine->CopyFrame() : std::vector<std::uint8_t>{};
    };
    switch (message) {
    case protocol::WM_LINE_FRAME: onLineFrame(frame()); return true;
    case protocol::WM_LINE_ERROR:
        // Checksum and status errors come with the frame buffer; a time-out with none.
        onLineError(static_cast<protocol::LineError>(wParam), lParam != 0 ? frame() : std::vector<std::uint8_t>{});
        return true;
    case protocol::WM_LINE_PROGRESS: onLineProgress(static_cast<std::size_t>(lParam)); return true;
    case protocol::WM_LINE_TRIGGER: onLineTrigger(); return true;
    default: return false;
    }
}

void Dialogue::silenceLine() {
    m_silenced = true;
    if (m_line != nullptr) m_line->SetNotifyWindow(0);
}

void Dialogue::onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) {
    if (askRetryAfter(error, reply, m_modelFamily)) {
        retry();
    } else {
        cancelled();
    }
}

// Finishes with an empty notice, which tell() shows no box for.
void Dialogue::cancelled() { finish(platform::IDCANCEL, {}); }

}  // namespace functions

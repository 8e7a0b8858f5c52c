#include "Download_V24.h"

#include <algorithm>

#include "TriggerSearch.h"
#include "protocol/ControllerFrame.h"
#include "protocol/LineMessages.h"

namespace download {

Download_V24::Download_V24() : TriggerLine("Download V24Wnd", "Download_V24") {}

int Download_V24::SendFrame(std::span<const std::uint8_t> data) {
    const std::vector<std::uint8_t> frame = protocol::buildControllerFrame(data);
    return static_cast<int>(WriteBlock(frame)) - static_cast<int>(protocol::kFrameTrailerLength);
}

std::size_t Download_V24::SendRaw(std::span<const std::uint8_t> data) {
    armForSend();
    return WriteBlock(data);
}

protocol::Line::Finding Download_V24::examineReceived(std::size_t /*before*/) {
    if (m_greetingLineEndDue) dropGreetingLineEnd();
    switch (searchText(m_received, m_trigger)) {
    case TextSearch::Found: {
        const auto trigger = std::search(m_received.begin(), m_received.end(), m_trigger.begin(), m_trigger.end());
        m_greetingLineEndDue = std::find(trigger, m_received.end(), '\n') == m_received.end();
        return triggered();
    }
    // The start of the trigger may be completed by the next receipt: wait for it.
    case TextSearch::HeldBack: return {};
    case TextSearch::Absent: break;
    }
    if (!m_armed || m_received.empty()) return {};
    return {.message = protocol::WM_LINE_FRAME, .debugLines = {}};
}

void Download_V24::dropGreetingLineEnd() {
    std::size_t dropped = 0;
    while (dropped < m_received.size() && m_received[dropped] == '\r') ++dropped;
    if (dropped < m_received.size()) {
        // The LF is the greeting's last byte; any other byte ends the wait for it and stays.
        if (m_received[dropped] == '\n') ++dropped;
        m_greetingLineEndDue = false;
    }
    m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void Download_V24::prepareLine() {
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(false, true);
}

}  // namespace download

/*
 * Sends raw bytes with optional time-out, and searches replies for the trigger first, then the
 * failure text.
 */
#include "PV_V24.h"

#include "TriggerSearch.h"
#include "platform/Debug.h"
#include "protocol/LineMessages.h"

namespace download {

PV_V24::PV_V24() : TriggerLine("PV V24Wnd", "PV_V24") {}

std::size_t PV_V24::SendRaw(std::span<const std::uint8_t> data, bool noTimeout) {
    armForSend(noTimeout);
    return WriteBlock(data);
}

void PV_V24::SetFailureText(std::string_view text) {
    // examineReceived reads m_failure under this lock, on the receive side.
    std::lock_guard lock(m_lock);
    m_failure.assign(text.begin(), text.end());
}

protocol::Line::Finding PV_V24::examineReceived(std::size_t /*before*/) {
    // The trigger wins: a receipt holding both texts reports the trigger.
    if (holdsText(m_received, m_trigger)) return triggered();
    if (holdsText(m_received, m_failure)) {
        // The failure is reported as LineError::Status in wParam.
        return {.message = protocol::WM_LINE_ERROR,
                .wParam = static_cast<platform::WParam>(protocol::LineError::Status),
                .debugLines = {}};
    }
    return {};
}

void PV_V24::prepareLine() {
    // A refusal of XON/XOFF is only traced; the line stays open without it.
    if (!SetOutputFlowControl(true)) platform::debugTrace("PV_V24: the port refused XON/XOFF flow control\n");
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(true, false);
}

}  // namespace download

#include "PV_V24.h"

#include "TriggerSearch.h"
#include "platform/Debug.h"

namespace download {

PV_V24* g_currentPvLine = nullptr;

PV_V24::PV_V24() : TriggerLine("PV V24Wnd", "PV_V24") {}

std::size_t PV_V24::SendRaw(std::span<const std::uint8_t> data, bool noTimeout) {
    armForSend(noTimeout);
    return WriteBlock(data);
}

void PV_V24::SetFailureText(std::string_view text) {
    std::lock_guard lock(m_lock);
    m_failure.assign(text.begin(), text.end());
}

TriggerLine::Finding PV_V24::examineReceived() {
    if (holdsText(m_replyBuffer, m_trigger)) return Finding::Trigger;
    if (holdsText(m_replyBuffer, m_failure)) return Finding::Failed;
    return Finding::Nothing;
}

void PV_V24::prepareLine() {
    if (!SetOutputFlowControl(true)) platform::debugTrace("PV_V24: the port refused XON/XOFF flow control\n");
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(true, false);
}

void PV_V24::postNcDestroy() {
    platform::debugTrace("PV_V24::PostNcDestroy\n");
    if (g_currentPvLine == this) g_currentPvLine = nullptr;
    delete this;
}

}  // namespace download

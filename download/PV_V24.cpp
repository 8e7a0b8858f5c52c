#include "PV_V24.h"

#include "platform/Debug.h"

namespace download {

PV_V24* g_currentPvLine = nullptr;

PV_V24::PV_V24() : TriggerLine("PV V24Wnd", "PV_V24") {}

std::size_t PV_V24::SendRaw(std::span<const std::uint8_t> data, bool noTimeout) {
    armForSend(noTimeout);
    return WriteBlock(data);
}

// The trigger is searched only once as many bytes have come as it holds; a comparison
// that runs into the end of the buffer is a mismatch, and the bytes wait for more.
TriggerLine::Finding PV_V24::examineReceived() {
    if (m_trigger.empty() || m_replyBuffer.size() < m_trigger.size()) return Finding::Nothing;
    for (std::size_t position = 0; position < m_replyBuffer.size(); ++position) {
        if (matchAt(position) == Match::Yes) return Finding::Trigger;
    }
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

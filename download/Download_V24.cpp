#include "Download_V24.h"

#include "TriggerSearch.h"

#include "platform/Debug.h"
#include "protocol/ControllerFrame.h"

namespace download {

Download_V24* g_currentDownloadLine = nullptr;

Download_V24::Download_V24() : TriggerLine("Download V24Wnd", "Download_V24") {}

int Download_V24::SendFrame(std::span<const std::uint8_t> data) {
    const std::vector<std::uint8_t> frame = protocol::buildControllerFrame(data);
    return static_cast<int>(WriteBlock(frame)) - static_cast<int>(protocol::kFrameTrailerLength);
}

std::size_t Download_V24::SendRaw(std::span<const std::uint8_t> data) {
    armForSend(false);
    return WriteBlock(data);
}

TriggerLine::Finding Download_V24::examineReceived() {
    switch (searchText(m_replyBuffer, m_trigger)) {
    case TextSearch::Found: return Finding::Trigger;
    // The start of the trigger may be completed by the next receipt: wait for it.
    case TextSearch::HeldBack: return Finding::Nothing;
    case TextSearch::Absent: break;
    }
    if (!m_armed) return Finding::Nothing;
    return Finding::Acknowledged;
}

void Download_V24::prepareLine() {
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(false, true);
}

void Download_V24::postNcDestroy() {
    platform::debugTrace("Download_V24::PostNcDestroy\n");
    if (g_currentDownloadLine == this) g_currentDownloadLine = nullptr;
    delete this;
}

}  // namespace download

#include "PvImageStream.h"

#include <span>

#include "ImageTransfer.h"
#include "PV_V24.h"
#include "platform/Debug.h"

namespace download {
namespace {

// A line goes out in pieces of at most this many bytes, without a gap between them.
constexpr std::size_t kMaxLineBytes = 254;

}  // namespace

void PvImageStream::start() {
    m_thread = std::make_unique<CPV_V24_SendThread>(*this);
    m_thread->start();
}

void PvImageStream::stop() {
    if (!m_thread) return;
    platform::debugTrace("Terminating SendThread\n");
    m_thread->RequestStop();
    m_thread->waitDispatching();
    m_thread.reset();
    platform::debugTrace("SendThread terminated\n");
}

bool PvImageStream::sendNextLine() {
    if (m_image.reportStep()) reportDownload(m_image.status(DownloadPhase::SendingImage, 1));
    const std::vector<std::uint8_t> line = m_image.nextLine(kMaxLineBytes);
    if (line.empty()) {
        // Without a time-out: the monitor checks the image for as long as it takes.
        reportDownload(m_image.status(DownloadPhase::WaitingForEnd, 1));
        return false;
    }
    std::span<const std::uint8_t> rest(line);
    // A gone port takes nothing: the thread ends instead of offering the rest for ever.
    while (!m_line.IsGone() && !rest.empty() && !m_thread->StopRequested()) {
        rest = rest.subspan(m_line.SendRaw(rest, true));
    }
    return !m_line.IsGone();
}

}  // namespace download

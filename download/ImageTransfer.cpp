/*
 * Counts an image's bytes as they are read and reports them to the progress dialog every
 * progressStep bytes.
 */
#include "ImageTransfer.h"

namespace download {

platform::Result<void> ImageTransfer::open(const std::string& path) {
    if (auto opened = m_file.open(path); !opened) return opened;
    m_progress.SetTotal(static_cast<std::uint32_t>(m_file.length()));
    // Both counters restart so a reopened image reports from zero.
    m_sent = 0;
    m_lastReported = 0;
    return {};
}

bool ImageTransfer::reportStep() {
    // With a step of 1000 and the last report at 0, 999 bytes report nothing; 1200 report and
    // become the new mark.
    if (m_sent < m_lastReported + m_progressStep) return false;
    m_lastReported = m_sent;
    m_progress.Report(static_cast<std::uint32_t>(m_sent));
    return true;
}

std::vector<std::uint8_t> ImageTransfer::nextLine(std::size_t maxBytes) {
    std::vector<std::uint8_t> line = m_file.readLine(maxBytes);
    m_sent += static_cast<std::int32_t>(line.size());
    return line;
}

void ImageTransfer::close() {
    m_file.close();
    m_progress.destroyWindow();
}

}  // namespace download

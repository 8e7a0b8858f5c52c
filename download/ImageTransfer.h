#pragma once
// An image file on its way to the device, and the transfer progress dialog that shows
// it: the file's lines as stored (ImageFile), the bytes of them sent since the file was
// opened, and a report to the dialog each time another step of bytes has gone out. The
// dialog's total is the file's length. The PV download reads the lines on its send
// thread while it streams; everything else belongs to the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DownloadStatus.h"
#include "ImageFile.h"
#include "functions/CTransProg.h"
#include "platform/Result.h"

namespace download {

class ImageTransfer {
public:
    // progressStep: the bytes sent between two reports to the progress dialog.
    explicit ImageTransfer(std::int32_t progressStep) : m_progressStep(progressStep) {}

    // Opens the image file (closing the one before) as ImageFile::open does; nothing of it
    // is sent yet.
    platform::Result<void> open(const std::string& path);
    // Reads the next line (at most maxBytes) without sending it or counting it as sent.
    void skipLine(std::size_t maxBytes) { m_file.readLine(maxBytes); }
    // Shows the progress dialog from 0 bytes.
    void showProgress() { m_progress.Restart(); }
    // What Cancel in the progress dialog does; an empty one disables it.
    void setCancel(std::function<void()> cancel) { m_progress.SetCancel(std::move(cancel)); }
    // Before a line goes: shows the bytes sent so far when a step more of them has gone out
    // since the last report; true when it did.
    bool reportStep();
    // The next line (at most maxBytes), counted as sent; empty at the end of the image.
    std::vector<std::uint8_t> nextLine(std::size_t maxBytes);
    // Shows the whole image as sent, when the device has taken it.
    void showAllSent() { m_progress.Report(static_cast<std::uint32_t>(m_file.length())); }
    // The report of `phase` for whoever drives the download: image 1 or 2, bytes sent, length.
    DownloadReport status(DownloadPhase phase, int image) const { return {phase, image, m_sent, m_file.length()}; }
    std::int32_t sent() const { return m_sent; }
    std::int32_t length() const { return m_file.length(); }
    void hideProgress() { m_progress.Hide(); }
    // As the download window goes: the file closes and the progress dialog is destroyed.
    void close();

private:
    ImageFile m_file;
    CTransProg m_progress;
    std::int32_t m_progressStep;
    std::int32_t m_sent = 0;
    std::int32_t m_lastReported = 0;
};

}  // namespace download

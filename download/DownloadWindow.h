#pragma once
// What the firmware download windows share around their dialogue with the device's boot
// loader or monitor, which each window's own state table leads: the wait for the device's
// first word (the wait window, ended by the safety settings' greeting wait or by Cancel
// in it, nothing sent then), the image going out with its progress dialog, and the ways
// out, which close both. The notices given here name the window's caption, except the
// closing "done" notice, which names the program's.

#include <cstdint>
#include <string>

#include "ImageTransfer.h"
#include "functions/CWaitWnd.h"
#include "functions/FunctionWindow.h"

namespace download {

class TriggerLine;

class DownloadWindow : public functions::FunctionWindow {
protected:
    // className: how the debug trace names the window (FunctionWindow); captionId: the caption of its
    // notices; progressStep: the image's bytes between two progress reports.
    DownloadWindow(const char* className, unsigned captionId, std::int32_t progressStep);

    // The line is open: the window is busy, the wait window shows `textId`, and the wait
    // for the device's first word begins (reported as WaitingForDevice).
    void startWaiting(unsigned textId);
    // The device spoke: the wait has no limit and no Cancel any more.
    void greeted();
    // Shows the wait window with `textId`.
    void showWaitText(unsigned textId);
    void hideWaitWindow();
    // Asks the technician for the image file (the file dialog's title and filter) and
    // opens it into m_image; false (the download finished with why) when none was chosen
    // or the chosen one cannot be sent.
    bool openChosenImage(unsigned titleId, unsigned filterId);
    // The device has taken the image: the progress shows it whole, `line` watches for
    // nothing and lowers its modem lines, `done` is reported and the technician told.
    void finishLoaded(TriggerLine& line, const DownloadReport& done);

    void finish(int result, const functions::Notice& notice) override;
    void onDestroy() override;
    void postNcDestroy() override;

    ImageTransfer m_image;

private:
    void onTimer(unsigned timerId) override;

    CWaitWnd m_waitWnd;
    bool m_waitingForGreeting = false;
    unsigned m_captionId;
};

}  // namespace download

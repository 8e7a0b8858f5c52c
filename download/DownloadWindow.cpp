/*
 * Carries out the download windows' shared steps. startWaiting opens the wait window and arms the
 * greeting timer, and greeted disarms it. openChosenImage loads the image, and finishLoaded or
 * finish ends the download. finish hides the wait window and progress dialog; destruction then
 * tears them down and closes the file.
 */
#include "DownloadWindow.h"

#include "DownloadNotices.h"
#include "TriggerLine.h"
#include "functions/SafetySettings.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/ShellIds.h"

namespace download {

// progressStep goes to m_image, which reports to the progress dialog at that interval of bytes.
DownloadWindow::DownloadWindow(const char* className, unsigned captionId, std::int32_t progressStep)
    : FunctionWindow(className), m_image(progressStep), m_captionId(captionId) {}

void DownloadWindow::startWaiting(unsigned textId) {
    SetBusy(true);
    m_waitWnd.Create();
    m_waitWnd.SetText(platform::loadString(textId));
    // Cancel is live only until greeted() or finish() clears it.
    m_waitWnd.SetCancel([this] { finish(platform::IDCANCEL, greetingCancelledNotice(m_captionId)); });
    m_waitWnd.show(true);
    m_waitingForGreeting = true;
    // The wait's count is taken as seconds: a count of 30 arms a 30000 ms timer.
    setTimer(kGreetingTimer, static_cast<unsigned>(functions::greetingWait().count() * 1000));
    // Image 1 is reported with nothing sent and no length yet, since no file is open.
    reportDownload({DownloadPhase::WaitingForDevice, 1, 0, 0});
}

void DownloadWindow::greeted() {
    killTimer(kGreetingTimer);
    // Clearing the flag makes a timer message already queued do nothing in onTimer.
    m_waitingForGreeting = false;
    m_waitWnd.SetCancel({});
}

void DownloadWindow::showWaitText(unsigned textId) {
    m_waitWnd.SetText(platform::loadString(textId));
    m_waitWnd.show(true);
}

void DownloadWindow::hideWaitWindow() { m_waitWnd.show(false); }

// The first word did not come in time: the wait ends, nothing was sent.
void DownloadWindow::onTimer(unsigned timerId) {
    // A stray timer message that arrives after greeted() or finish() is ignored by the flag check
    // below.
    if (timerId != kGreetingTimer) return;
    killTimer(kGreetingTimer);
    if (m_waitingForGreeting) finish(platform::IDCANCEL, greetingTimedOutNotice(m_captionId));
}

bool DownloadWindow::openChosenImage(unsigned titleId, unsigned filterId) {
    platform::FileDialogRequest request;
    request.owner = handle();
    request.title = platform::loadString(titleId);
    request.filter = platform::loadString(filterId);
    request.flags = platform::kFileMustExist | platform::kPathMustExist | platform::kHideReadOnly;
    const std::optional<std::string> path = platform::Application::current().shell().fileDialog(request);
    // No file chosen ends the download with the load-failed notice.
    if (!path) {
        finish(platform::IDCANCEL,
               functions::notice(ids::kIdsFramLoadFailed, m_captionId, platform::MessageIcon::Error));
        return false;
    }
    if (const auto opened = m_image.open(*path); !opened) {
        // The refusal reason is traced and also shown to the technician.
        platform::debugTraceF("%s: image refused: %s\n", traceName(), opened.error().c_str());
        finish(platform::IDCANCEL, imageRefusedNotice(opened.error(), m_captionId));
        return false;
    }
    return true;
}

void DownloadWindow::finishLoaded(TriggerLine& line, const DownloadReport& done) {
    // The bar is filled to the file's length even if the last report came earlier.
    m_image.showAllSent();
    line.SetTrigger({});
    line.SetLines(false, false);
    reportDownload(done);
    finish(platform::IDOK,
           functions::notice(ids::kIdsDownloadDone, ids::kIdsAppCaption, platform::MessageIcon::Information));
}

// The image file stays open until the window goes: the PV download's send thread may
// still be reading it.
void DownloadWindow::finish(int result, const functions::Notice& notice) {
    // The timer and Cancel are cleared first, so neither can call finish a second time.
    killTimer(kGreetingTimer);
    m_waitWnd.SetCancel({});
    m_waitWnd.show(false);
    m_image.hideProgress();
    FunctionWindow::finish(result, notice);
}

void DownloadWindow::onDestroy() {
    m_waitWnd.destroyWindow();
    FunctionWindow::onDestroy();
}

void DownloadWindow::postNcDestroy() {
    // The file closes here, after the window is gone, not in finish.
    m_image.close();
    FunctionWindow::postNcDestroy();
}

}  // namespace download

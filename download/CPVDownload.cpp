#include "CPVDownload.h"

#include "DownloadNotices.h"
#include "functions/SafetySettings.h"

#include "OpenDownloadLine.h"
#include "PV_V24.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "protocol/LineMessages.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/ShellIds.h"

namespace {

constexpr std::chrono::seconds kTimeout{20};
constexpr std::uint8_t kCtrlZ = 0x1A;
constexpr const char* kReceiveModeCommand = "F\n";
// The prompt after a missing "Mode! ***", whatever the profile says.
constexpr const char* kFixedPrompt = "PV>";
// What the monitor says instead of the passed test when the image it received is damaged.
constexpr const char* kChecksumFailed = "Checksum test FAILED";
// A line goes out in pieces of at most this many bytes, without a gap between them.
constexpr std::size_t kMaxLineBytes = 254;
constexpr std::int32_t kProgressStep = 300;

using download::DownloadPhase;

}  // namespace

CPVDownload::CPVDownload() = default;

CPVDownload::~CPVDownload() = default;

std::string CPVDownload::profileText(unsigned valueId, const char* fallback) const {
    platform::WinApp* app = platform::WinApp::current();
    if (app == nullptr) return fallback;
    return app->getProfileString(platform::loadString(ids::kIdsSectionPv), platform::loadString(valueId), fallback);
}

bool CPVDownload::onStart() {
    const std::string startTrigger = profileText(ids::kIdsValuePvTrigger, "\x80");
    m_pvLine = download::openPvLine(handle(), {.timeout = kTimeout, .trigger = startTrigger});
    if (!adoptLine(m_pvLine)) return false;
    m_step = Step::WaitingForMonitor;
    SetBusy(true);
    m_waitWnd.Create();
    m_waitWnd.SetText(platform::loadString(ids::kIdsWaitPvMonitor));
    m_waitWnd.SetCancel(
        [this] { finish(platform::IDCANCEL, download::greetingCancelledNotice(ids::kIdsPvDownloadCaption)); });
    m_waitWnd.show(true);
    setTimer(download::kGreetingTimer, static_cast<unsigned>(functions::greetingWait().count() * 1000));
    // Nothing is sent: the technician starts or resets the module, and its monitor speaks
    // first. No time-out runs until then.
    download::reportDownload({DownloadPhase::WaitingForDevice, 1, 0, 0});
    return true;
}

// The monitor dialogue's state table: what the trigger found at each step leads to.
void CPVDownload::onLineTrigger() {
    switch (m_step) {
    case Step::WaitingForMonitor:
        killTimer(download::kGreetingTimer);
        m_waitWnd.SetCancel({});
        enter(Step::FirstCtrlZSent, profileText(ids::kIdsValuePvMode, "Mode! ***"));
        break;
    case Step::FirstCtrlZSent: enter(Step::SecondCtrlZSent, profileText(ids::kIdsValuePvPrompt, "PV>")); break;
    case Step::SecondCtrlZSent:
        enter(Step::ReceiveModeAsked, profileText(ids::kIdsValuePvHexAddress, "HEX ADDR=0000"));
        break;
    case Step::ReceiveModeAsked:
        enter(Step::Transferring, profileText(ids::kIdsValuePvChecksum, "Checksum test PASSED."));
        break;
    case Step::Transferring: finishLoaded(); break;
    }
}

// A time-out in the steps that wait with one, or the monitor's failed checksum test.
void CPVDownload::onLineError(protocol::LineError error, std::vector<std::uint8_t> /*reply*/) {
    if (error == protocol::LineError::Status) {
        finish(platform::IDCANCEL,
               functions::notice(ids::kIdsPvChecksumFailed, ids::kIdsPvDownloadCaption, platform::MessageIcon::Error));
        return;
    }
    switch (m_step) {
    // A monitor that does not say "Mode! ***" may still give its prompt.
    case Step::FirstCtrlZSent: enter(Step::SecondCtrlZSent, kFixedPrompt); break;
    case Step::WaitingForMonitor:
    case Step::SecondCtrlZSent:
    case Step::ReceiveModeAsked:
    case Step::Transferring:
        finish(platform::IDCANCEL, functions::notice(ids::kIdsLineFailureTimeout, ids::kIdsLineFailureCaption,
                                                     platform::MessageIcon::Warning));
        break;
    }
}

void CPVDownload::enter(Step step, const std::string& trigger) {
    m_step = step;
    download::PV_V24* line = m_pvLine;
    line->SetTrigger(trigger);
    const auto sendWaiting = [line](std::string_view bytes) {
        line->SendRaw({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, false);
    };
    switch (step) {
    case Step::FirstCtrlZSent:
        m_waitWnd.SetText(platform::loadString(ids::kIdsPvMonitorFound));
        m_waitWnd.show(true);
        download::reportDownload({DownloadPhase::PreparingDevice, 1, 0, 0});
        sendWaiting(std::string_view(reinterpret_cast<const char*>(&kCtrlZ), 1));
        break;
    case Step::SecondCtrlZSent:
        m_waitWnd.SetText(platform::loadString(ids::kIdsWaitPvPrompt));
        m_waitWnd.show(true);
        sendWaiting(std::string_view(reinterpret_cast<const char*>(&kCtrlZ), 1));
        break;
    case Step::ReceiveModeAsked:
        m_waitWnd.SetText(platform::loadString(ids::kIdsPvPreparing));
        m_waitWnd.show(true);
        sendWaiting(kReceiveModeCommand);
        break;
    case Step::Transferring:
        m_waitWnd.show(false);
        line->SetFailureText(kChecksumFailed);
        StartTransfer();
        break;
    case Step::WaitingForMonitor: break;
    }
}

void CPVDownload::StartTransfer() {
    platform::FileDialogRequest request;
    request.owner = handle();
    request.title = platform::loadString(ids::kIdsOpenImageTitle);
    request.filter = platform::loadString(ids::kIdsOpenImageFilter);
    request.flags = platform::kFileMustExist | platform::kPathMustExist | platform::kHideReadOnly;
    const std::optional<std::string> path = platform::Application::current().shell().fileDialog(request);
    if (!path) {
        finish(platform::IDCANCEL,
               functions::notice(ids::kIdsFramLoadFailed, ids::kIdsPvDownloadCaption, platform::MessageIcon::Error));
        return;
    }
    if (const auto opened = m_file.open(*path); !opened) {
        platform::debugTraceF("CPVDownload::StartTransfer(): %s\n", opened.error().c_str());
        finish(platform::IDCANCEL, download::imageRefusedNotice(opened.error(), ids::kIdsPvDownloadCaption));
        return;
    }
    m_progress.SetTotal(static_cast<std::uint32_t>(m_file.length()));
    m_bytesRead = 0;
    m_lastReported = 0;
    m_progress.Restart();
    download::reportDownload({DownloadPhase::SendingImage, 1, 0, m_file.length()});
    m_sendThread = std::make_unique<CPV_V24_SendThread>(*this);
    m_sendThread->start();
}

bool CPVDownload::SendNextLine() {
    if (m_bytesRead >= m_lastReported + kProgressStep) {
        m_lastReported = m_bytesRead;
        m_progress.Report(static_cast<std::uint32_t>(m_bytesRead));
        download::reportDownload({DownloadPhase::SendingImage, 1, m_bytesRead, m_file.length()});
    }
    m_lineBytes = m_file.readLine(kMaxLineBytes);
    m_bytesRead += static_cast<std::int32_t>(m_lineBytes.size());
    if (m_lineBytes.empty()) {
        // Without a time-out: the monitor checks the image for as long as it takes.
        download::reportDownload({DownloadPhase::WaitingForEnd, 1, m_bytesRead, m_file.length()});
        return false;
    }
    std::span<const std::uint8_t> rest(m_lineBytes);
    // A gone port takes nothing: the thread ends instead of offering the rest for ever.
    while (!m_pvLine->IsGone() && !rest.empty() && !m_sendThread->StopRequested()) {
        rest = rest.subspan(m_pvLine->SendRaw(rest, true));
    }
    return !m_pvLine->IsGone();
}

void CPVDownload::finishLoaded() {
    m_progress.Report(static_cast<std::uint32_t>(m_file.length()));
    m_pvLine->SetTrigger({});
    m_pvLine->SetLines(false, false);
    download::reportDownload({DownloadPhase::Done, 1, m_file.length(), m_file.length()});
    finish(platform::IDOK,
           functions::notice(ids::kIdsDownloadDone, ids::kIdsAppCaption, platform::MessageIcon::Information));
}

// The monitor did not announce itself in time: the wait ends, nothing was sent.
void CPVDownload::onTimer(unsigned timerId) {
    if (timerId != download::kGreetingTimer) return;
    killTimer(download::kGreetingTimer);
    if (m_step == Step::WaitingForMonitor) {
        finish(platform::IDCANCEL, download::greetingTimedOutNotice(ids::kIdsPvDownloadCaption));
    }
}

void CPVDownload::finish(int result, const functions::Notice& notice) {
    killTimer(download::kGreetingTimer);
    m_waitWnd.SetCancel({});
    m_waitWnd.show(false);
    m_progress.Hide();
    FunctionWindow::finish(result, notice);
}

void CPVDownload::stopSendThread() {
    if (!m_sendThread) return;
    platform::debugTrace("Terminating SendThread\n");
    m_sendThread->RequestStop();
    // The thread may be waiting for the progress dialog to take its report.
    m_sendThread->waitDispatching();
    m_sendThread.reset();
    platform::debugTrace("SendThread terminated\n");
}

void CPVDownload::onDestroy() {
    // The send thread writes to the line, which goes with this window's children right
    // after: it ends first.
    stopSendThread();
    m_waitWnd.destroyWindow();
    FunctionWindow::onDestroy();
}

void CPVDownload::postNcDestroy() {
    m_file.close();
    m_progress.destroyWindow();
    platform::debugTrace("CPVDownload::PostNcDestroy\n");
    FunctionWindow::postNcDestroy();
}

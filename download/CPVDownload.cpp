#include "CPVDownload.h"

#include "OpenDownloadLine.h"
#include "PV_V24.h"
#include "PvMonitorTexts.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FunctionIds.h"

namespace {

constexpr std::chrono::seconds kTimeout{20};
constexpr std::string_view kCtrlZ{"\x1A", 1};
constexpr std::string_view kReceiveModeCommand = "F\n";
// The prompt after a missing "Mode! ***", whatever the profile says.
constexpr const char* kFixedPrompt = "PV>";
// What the monitor says instead of the passed test when the image it received is damaged.
constexpr const char* kChecksumFailed = "Checksum test FAILED";
constexpr std::int32_t kProgressStep = 300;

using download::DownloadPhase;
using download::pvMonitorText;
using download::PvText;

}  // namespace

CPVDownload::CPVDownload() : DownloadWindow("CPVDownload", ids::kIdsPvDownloadCaption, kProgressStep) {}

CPVDownload::~CPVDownload() = default;

bool CPVDownload::onStart() {
    const std::string startTrigger = pvMonitorText(PvText::Start);
    m_pvLine = download::openPvLine(handle(), {.timeout = kTimeout, .trigger = startTrigger});
    if (!adoptLine(m_pvLine)) return false;
    m_step = Step::WaitingForMonitor;
    // Nothing is sent: the technician starts or resets the module, and its monitor speaks
    // first. No time-out runs until then.
    startWaiting(ids::kIdsWaitPvMonitor);
    return true;
}

// The monitor dialogue's state table: what the trigger found at each step leads to.
void CPVDownload::onLineTrigger() {
    switch (m_step) {
    case Step::WaitingForMonitor:
        greeted();
        enter(Step::FirstCtrlZSent, pvMonitorText(PvText::Mode));
        break;
    case Step::FirstCtrlZSent: enter(Step::SecondCtrlZSent, pvMonitorText(PvText::Prompt)); break;
    case Step::SecondCtrlZSent: enter(Step::ReceiveModeAsked, pvMonitorText(PvText::HexAddress)); break;
    case Step::ReceiveModeAsked: enter(Step::Transferring, pvMonitorText(PvText::ChecksumPassed)); break;
    case Step::Transferring:
        finishLoaded(*m_pvLine, {DownloadPhase::Done, 1, m_image.length(), m_image.length()});
        break;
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
    m_pvLine->SetTrigger(trigger);
    switch (step) {
    case Step::FirstCtrlZSent:
        showWaitText(ids::kIdsPvMonitorFound);
        download::reportDownload({DownloadPhase::PreparingDevice, 1, 0, 0});
        sendCommand(kCtrlZ);
        break;
    case Step::SecondCtrlZSent:
        showWaitText(ids::kIdsWaitPvPrompt);
        sendCommand(kCtrlZ);
        break;
    case Step::ReceiveModeAsked:
        showWaitText(ids::kIdsPvPreparing);
        sendCommand(kReceiveModeCommand);
        break;
    case Step::Transferring:
        hideWaitWindow();
        m_pvLine->SetFailureText(kChecksumFailed);
        StartTransfer();
        break;
    case Step::WaitingForMonitor: break;
    }
}

void CPVDownload::sendCommand(std::string_view bytes) {
    m_pvLine->SendRaw({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, false);
}

void CPVDownload::StartTransfer() {
    if (!openChosenImage(ids::kIdsOpenImageTitle, ids::kIdsOpenImageFilter)) return;
    m_image.showProgress();
    download::reportDownload(m_image.status(DownloadPhase::SendingImage, 1));
    m_stream = std::make_unique<download::PvImageStream>(*m_pvLine, m_image);
    m_stream->start();
}

void CPVDownload::onDestroy() {
    // The send thread writes to the line, which goes with this window's children right
    // after: it ends first.
    m_stream.reset();
    DownloadWindow::onDestroy();
}

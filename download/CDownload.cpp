#include "CDownload.h"

#include "Download_V24.h"
#include "DownloadNotices.h"
#include "functions/SafetySettings.h"
#include "OpenDownloadLine.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "protocol/ControllerRequests.h"
#include "protocol/LineMessages.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace {

constexpr std::chrono::seconds kTimeout{10};
constexpr const char* kGreeting = "Listening...";
constexpr const char* kProgramEntry = "Program Entry";
constexpr int kBootRequests = 9;
// A line goes out in pieces of at most this many bytes, each waiting for its answer.
constexpr std::size_t kMaxLineBytes = 79;
// The second image's first line is not sent; at most this many bytes of it are skipped.
constexpr std::size_t kSkippedFirstLineBytes = 9;
constexpr std::int32_t kProgressStep = 100;

using download::DownloadPhase;

}  // namespace

CDownload::CDownload() : CDownload("CDownload") {}

CDownload::CDownload(const char* className) : m_className(className) {}

CDownload::~CDownload() = default;

bool CDownload::onStart() {
    m_line = download::openDownloadLine(handle(), {.timeout = kTimeout, .trigger = kGreeting});
    if (!adoptLine(m_line)) return false;
    m_stage = Stage::WaitingForFirstGreeting;
    SetBusy(true);
    m_waitWnd.Create();
    m_waitWnd.SetText(platform::loadString(ids::kIdsWaitBootLoader));
    m_waitWnd.SetCancel(
        [this] { finish(platform::IDCANCEL, download::greetingCancelledNotice(ids::kIdsDownloadCaption)); });
    m_waitWnd.show(true);
    setTimer(download::kGreetingTimer, static_cast<unsigned>(functions::greetingWait().count() * 1000));
    report(DownloadPhase::WaitingForDevice);
    StartBootLoader(*m_line);
    return true;
}

void CDownload::StartBootLoader(download::Download_V24& line) {
    const auto* family = protocol::modelFamily(m_modelFamily);
    const protocol::RequestForm form = family != nullptr ? family->form : protocol::RequestForm::Numeric;
    const protocol::Request request = protocol::bootLoaderStartRequest(m_deviceAddress, form);
    // No answer is awaited: what the controller answers stays in the line's buffer and is
    // searched for the greeting together with what follows.
    for (int i = 0; i < kBootRequests; ++i) line.SendFrame(request);
}

// The greetings' state table: what the trigger found in each stage leads to.
void CDownload::onLineTrigger() {
    platform::debugTrace("Trigger received!\n");
    switch (m_stage) {
    case Stage::WaitingForFirstGreeting:
        killTimer(download::kGreetingTimer);
        m_waitWnd.SetCancel({});
        m_waitWnd.show(false);
        enter(Stage::FirstImage);
        break;
    case Stage::FirstImage:
        showProgressAtEnd();
        m_line->SetTrigger(kProgramEntry);
        enter(Stage::SecondImage);
        break;
    case Stage::SecondImage: finishLoaded(); break;
    }
}

// Any answer of the boot loader to a line lets the next one go.
// Cancel in the progress dialog takes effect here, between two lines.
void CDownload::onLineFrame(std::vector<std::uint8_t> /*reply*/) {
    if (m_cancelBetweenLines) {
        const int image = m_stage == Stage::SecondImage ? 2 : 1;
        finish(platform::IDCANCEL,
               download::stoppedBetweenLinesNotice(image, m_bytesRead, m_file.length(), ids::kIdsDownloadCaption));
        return;
    }
    SendNextLine();
}

// Only a time-out comes: a line went unanswered.
void CDownload::onLineError(protocol::LineError /*error*/, std::vector<std::uint8_t> /*reply*/) {
    finish(platform::IDCANCEL,
           functions::notice(ids::kIdsLineFailureTimeout, ids::kIdsLineFailureCaption, platform::MessageIcon::Warning));
}

// The first greeting did not come in time: the wait ends, nothing was sent.
void CDownload::onTimer(unsigned timerId) {
    if (timerId != download::kGreetingTimer) return;
    killTimer(download::kGreetingTimer);
    if (m_stage == Stage::WaitingForFirstGreeting) {
        finish(platform::IDCANCEL, download::greetingTimedOutNotice(ids::kIdsDownloadCaption));
    }
}

void CDownload::finish(int result, const functions::Notice& notice) {
    killTimer(download::kGreetingTimer);
    m_waitWnd.SetCancel({});
    m_waitWnd.show(false);
    m_progress.Hide();
    m_file.close();
    FunctionWindow::finish(result, notice);
}

void CDownload::enter(Stage stage) {
    m_stage = stage;
    std::string refused;
    if (!OpenImageFile(refused)) {
        finish(platform::IDCANCEL,
               refused.empty()
                   ? functions::notice(ids::kIdsFramLoadFailed, ids::kIdsDownloadCaption, platform::MessageIcon::Error)
                   : download::imageRefusedNotice(refused, ids::kIdsDownloadCaption));
        return;
    }
    m_progress.Restart();
    m_progress.SetCancel([this] {
        m_cancelBetweenLines = true;
        m_progress.SetCancel({});
    });
    SendNextLine();
}

bool CDownload::OpenImageFile(std::string& refused) {
    const bool second = m_stage == Stage::SecondImage;
    platform::FileDialogRequest request;
    request.owner = handle();
    request.title = platform::loadString(second ? ids::kIdsOpenImageTitle : ids::kIdsOpenFirstImageTitle);
    request.filter = platform::loadString(second ? ids::kIdsOpenImageFilter : ids::kIdsOpenFirstImageFilter);
    request.flags = platform::kFileMustExist | platform::kPathMustExist | platform::kHideReadOnly;
    const std::optional<std::string> path = platform::Application::current().shell().fileDialog(request);
    if (!path) return false;
    m_file.close();
    if (const auto opened = m_file.open(*path); !opened) {
        platform::debugTraceF("CDownload::OpenImageFile(): %s\n", opened.error().c_str());
        refused = opened.error();
        return false;
    }
    m_progress.SetTotal(static_cast<std::uint32_t>(m_file.length()));
    if (second) m_file.readLine(kSkippedFirstLineBytes);
    m_bytesRead = 0;
    m_lastReported = 0;
    return true;
}

void CDownload::SendNextLine() {
    const int image = m_stage == Stage::SecondImage ? 2 : 1;
    if (m_bytesRead >= m_lastReported + kProgressStep) {
        m_lastReported = m_bytesRead;
        m_progress.Report(static_cast<std::uint32_t>(m_bytesRead));
    }
    m_lineBytes = m_file.readLine(kMaxLineBytes);
    m_bytesRead += static_cast<std::int32_t>(m_lineBytes.size());
    if (m_lineBytes.empty()) {
        // The whole image is out: the boot loader speaks next, as long as it takes.
        download::reportDownload({image == 1 ? DownloadPhase::WaitingForGreeting : DownloadPhase::WaitingForEnd, image,
                                  m_bytesRead, m_file.length()});
        return;
    }
    download::reportDownload({DownloadPhase::SendingImage, image, m_bytesRead, m_file.length()});
    m_line->SendRaw(m_lineBytes);
}

void CDownload::showProgressAtEnd() { m_progress.Report(static_cast<std::uint32_t>(m_file.length())); }

void CDownload::finishLoaded() {
    showProgressAtEnd();
    m_line->SetTrigger({});
    m_line->SetLines(false, false);
    report(DownloadPhase::Done);
    finish(platform::IDOK,
           functions::notice(ids::kIdsDownloadDone, ids::kIdsAppCaption, platform::MessageIcon::Information));
}

void CDownload::report(DownloadPhase phase) const {
    download::reportDownload({phase, m_stage == Stage::SecondImage ? 2 : 1, m_bytesRead, m_file.length()});
}

void CDownload::onDestroy() {
    m_waitWnd.destroyWindow();
    FunctionWindow::onDestroy();
}

void CDownload::postNcDestroy() {
    m_file.close();
    m_progress.destroyWindow();
    platform::debugTraceF("%s::PostNcDestroy\n", m_className);
    FunctionWindow::postNcDestroy();
}

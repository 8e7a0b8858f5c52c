#include "CDownload.h"

#include "Download_V24.h"
#include "DownloadNotices.h"
#include "OpenDownloadLine.h"
#include "platform/Debug.h"
#include "protocol/ControllerRequests.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/DownloadIds.h"
#include "resources/ids/FunctionIds.h"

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

CDownload::CDownload(const char* className) : DownloadWindow(className, ids::kIdsDownloadCaption, kProgressStep) {}

CDownload::~CDownload() = default;

bool CDownload::onStart() {
    m_line = download::openDownloadLine(handle(), {.timeout = kTimeout, .trigger = kGreeting});
    if (!adoptLine(m_line)) return false;
    m_stage = Stage::WaitingForFirstGreeting;
    startWaiting(ids::kIdsWaitBootLoader);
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
        greeted();
        hideWaitWindow();
        enter(Stage::FirstImage);
        break;
    case Stage::FirstImage:
        m_image.showAllSent();
        m_line->SetTrigger(kProgramEntry);
        enter(Stage::SecondImage);
        break;
    case Stage::SecondImage: finishLoaded(*m_line, m_image.status(DownloadPhase::Done, 2)); break;
    }
}

// Any answer of the boot loader to a line lets the next one go.
// Cancel in the progress dialog takes effect here, between two lines.
void CDownload::onLineFrame(std::vector<std::uint8_t> /*reply*/) {
    if (m_cancelBetweenLines) {
        finish(platform::IDCANCEL, download::stoppedBetweenLinesNotice(imageNumber(), m_image.sent(), m_image.length(),
                                                                       ids::kIdsDownloadCaption));
        return;
    }
    SendNextLine();
}

// Only a time-out comes: a line went unanswered.
void CDownload::onLineError(protocol::LineError /*error*/, std::vector<std::uint8_t> /*reply*/) {
    finish(platform::IDCANCEL,
           functions::notice(ids::kIdsLineFailureTimeout, ids::kIdsLineFailureCaption, platform::MessageIcon::Warning));
}

void CDownload::enter(Stage stage) {
    m_stage = stage;
    const bool second = stage == Stage::SecondImage;
    if (!openChosenImage(second ? ids::kIdsOpenImageTitle : ids::kIdsOpenFirstImageTitle,
                         second ? ids::kIdsOpenImageFilter : ids::kIdsOpenFirstImageFilter)) {
        return;
    }
    if (second) m_image.skipLine(kSkippedFirstLineBytes);
    m_image.showProgress();
    m_image.setCancel([this] {
        m_cancelBetweenLines = true;
        m_image.setCancel({});
    });
    SendNextLine();
}

void CDownload::SendNextLine() {
    m_image.reportStep();
    const std::vector<std::uint8_t> line = m_image.nextLine(kMaxLineBytes);
    if (line.empty()) {
        // The whole image is out: the boot loader speaks next, as long as it takes.
        download::reportDownload(m_image.status(
            imageNumber() == 1 ? DownloadPhase::WaitingForGreeting : DownloadPhase::WaitingForEnd, imageNumber()));
        return;
    }
    download::reportDownload(m_image.status(DownloadPhase::SendingImage, imageNumber()));
    m_line->SendRaw(line);
}

#include "CFRAMAccess.h"

#include <span>

#include "FramImageFile.h"
#include "FramReplies.h"
#include "LineFailureBox.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/JB_V24.h"
#include "protocol/ModelFamily.h"
#include "protocol/OpenControllerLine.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace {

// Reply time-outs in seconds: the whole FRAM comes in one reply of up to 4096 digits.
constexpr std::uint32_t kSaveTimeout = 80;
constexpr std::uint32_t kLoadTimeout = 10;
constexpr std::uint32_t kMarkerTimeout = 5;
// Received bytes per progress message while the FRAM is read.
constexpr std::uint16_t kReadProgressStep = 256;
// Written bytes per progress message while an image is loaded.
constexpr int kWriteProgressStep = 128;

}  // namespace

CFRAMAccess::CFRAMAccess(Mode mode) : m_nMode(mode) {}

CFRAMAccess::~CFRAMAccess() = default;

bool CFRAMAccess::onStart() {
    const bool save = m_nMode == Mode::Save;
    const protocol::LineSetup setup{
        .timeoutTicks = save                    ? kSaveTimeout
                        : m_nMode == Mode::Load ? kLoadTimeout
                                                : kMarkerTimeout,
        .progressStep = save ? kReadProgressStep : std::uint16_t{0},
    };
    if (protocol::openControllerLine(handle(), setup) == nullptr) return false;
    SetBusy(true);
    switch (m_nMode) {
    case Mode::Save: startSave(); break;
    case Mode::Load: startLoad(); break;
    case Mode::Marker: startMarker(); break;
    }
    return true;
}

void CFRAMAccess::startSave() {
    showProgress();
    enter(Step::SizeQuerySent);
}

void CFRAMAccess::startLoad() {
    if (!loadImageFile()) {
        SetBusy(false);
        m_step = Step::Finished;
        EndFunction();
        return;
    }
    showProgress();
    enter(Step::SizeQuerySent);
}

void CFRAMAccess::startMarker() {
    m_step = Step::MarkerSent;
    const int answer = platform::messageBox(platform::loadString(ids::kIdsConfirmMarker),
                                            platform::loadString(ids::kIdsConfirmCaption),
                                            platform::MessageIcon::Warning, platform::MessageButtons::YesNo, handle());
    if (answer == platform::IDYES) {
        enter(Step::MarkerSent);
    } else {
        SetBusy(false);
        m_step = Step::Finished;
        EndFunction();
    }
}

// The dialogue's state table: what each reply leads to.
void CFRAMAccess::onLineFrame(std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    switch (m_step) {
    case Step::SizeQuerySent:
        if (!takeFramSize()) return;
        if (m_nMode == Mode::Save) {
            m_FramImage.clear();
            enter(Step::ReadSent);
        } else if (m_FramImage.size() == m_nFramSize) {
            m_nBlockOffset = 0;
            writeNextBlock();
        } else {
            hideProgress();
            finish(ids::kIdsFramSizeMismatch, ids::kIdsFramCaption, platform::MessageIcon::Error);
        }
        break;
    case Step::ReadSent: saveReadImage(); break;
    case Step::BlockSent:
        if (!writeNextBlock()) loadFinished();
        break;
    case Step::MarkerSent: enter(Step::Command1260Sent); break;
    case Step::Command1260Sent: markerFinished(); break;
    case Step::Finished: break;
    }
}

// Every failed request offers Retry, which repeats it; Cancel ends the function.
void CFRAMAccess::onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    if (m_step == Step::Finished) return;
    hideProgress();
    if (!functions::askRetryAfter(error, m_reply, m_nModelFamily)) {
        SetBusy(false);
        m_step = Step::Finished;
        EndFunction();
        return;
    }
    switch (m_step) {
    case Step::SizeQuerySent:
    case Step::ReadSent:
    case Step::BlockSent:
        if (m_progress.exists()) m_progress.show(true);
        break;
    case Step::MarkerSent:
    case Step::Command1260Sent:
    case Step::Finished: break;
    }
    enter(m_step);
}

void CFRAMAccess::onLineProgress(std::size_t received) {
    if (m_nMode == Mode::Save) reportProgress(static_cast<std::uint32_t>(received));
}

protocol::Request CFRAMAccess::requestFor(Step step) const {
    const protocol::RequestForm form = protocol::requestFormFor(m_nModelFamily);
    switch (step) {
    case Step::SizeQuerySent: return protocol::framSizeRequest(m_byDeviceAddress, form);
    case Step::ReadSent: return protocol::framReadRequest(m_byDeviceAddress, form, m_nFramSize);
    case Step::BlockSent: {
        const auto block = std::span(m_FramImage).subspan(static_cast<std::size_t>(m_nSentBlock));
        return protocol::framWriteBlockRequest(m_byDeviceAddress, form, static_cast<unsigned>(m_nSentBlock),
                                               block.first<protocol::kFramBlockSize>());
    }
    case Step::MarkerSent: return protocol::framMarkerWriteRequest(m_byDeviceAddress, form);
    case Step::Command1260Sent: return protocol::command1260Request(m_byDeviceAddress, form);
    case Step::Finished: break;
    }
    return {};
}

void CFRAMAccess::enter(Step step) {
    m_step = step;
    if (step == Step::Finished) return;
    if (protocol::JB_V24* line = protocol::g_currentLine) line->SendMessage(requestFor(step));
}

bool CFRAMAccess::takeFramSize() {
    const auto size = functions::readFramSize(m_reply);
    if (!size) {
        // A size the program does not know: nothing is read or written.
        hideProgress();
        finish(ids::kIdsFramSizeUnknown, ids::kIdsFramCaption, platform::MessageIcon::Error);
        return false;
    }
    m_nFramSize = *size;
    m_progress.SetTotal(2u * m_nFramSize);
    return true;
}

void CFRAMAccess::saveReadImage() {
    hideProgress();
    auto image = functions::readFramImage(m_reply, m_nFramSize);
    if (!image) {
        // A short or damaged reply is not an image of the FRAM: nothing is written.
        finish(platform::formatText(platform::loadString(ids::kIdsFramReadIncomplete), static_cast<int>(image.error()),
                                    static_cast<int>(m_nFramSize)),
               ids::kIdsFramCaption, platform::MessageIcon::Error);
        return;
    }
    m_FramImage = std::move(image).value();
    platform::FileDialogRequest request;
    request.owner = handle();
    request.save = true;
    request.title = platform::loadString(ids::kIdsFramSaveTitle);
    request.filter = platform::loadString(ids::kIdsFramFileFilter);
    request.flags = platform::kHideReadOnly | platform::kOverwritePrompt | platform::kPathMustExist;
    const auto path = platform::Application::current().shell().fileDialog(request);
    // No file chosen is the technician's choice, not a failure.
    if (path) {
        const auto written = functions::writeFramImageFile(*path, m_FramImage);
        const bool saved = written.ok();
        const std::string text = saved ? platform::formatText(platform::loadString(ids::kIdsFramSaved),
                                                              static_cast<int>(m_FramImage.size()), *path)
                                       : written.error();
        platform::messageBox(text, platform::loadString(ids::kIdsFramCaption),
                             saved ? platform::MessageIcon::Information : platform::MessageIcon::Error,
                             platform::MessageButtons::Ok, handle());
    }
    SetBusy(false);
    m_step = Step::Finished;
    platform::debugTrace("CFRAMAccess initiating Destroy\n");
    EndFunction();
}

bool CFRAMAccess::writeNextBlock() {
    if (m_nBlockOffset >= static_cast<int>(m_FramImage.size())) return false;
    m_nSentBlock = m_nBlockOffset;
    enter(Step::BlockSent);
    m_nBlockOffset += static_cast<int>(protocol::kFramBlockSize);
    if (m_nBlockOffset % kWriteProgressStep == 0) reportProgress(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    return true;
}

void CFRAMAccess::loadFinished() {
    reportProgress(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    hideProgress();
    dropModemLines();
    finish(ids::kIdsFramWritten, ids::kIdsAppCaption, platform::MessageIcon::Information);
}

void CFRAMAccess::markerFinished() {
    dropModemLines();
    if (protocol::JB_V24* line = protocol::g_currentLine) line->SetNotifyWindow(0);
    finish(ids::kIdsMarkerWritten, ids::kIdsAppCaption, platform::MessageIcon::Information);
}

bool CFRAMAccess::loadImageFile() {
    m_FramImage.clear();
    platform::FileDialogRequest request;
    request.owner = handle();
    request.title = platform::loadString(ids::kIdsFramLoadTitle);
    request.filter = platform::loadString(ids::kIdsFramFileFilter);
    request.flags = platform::kHideReadOnly | platform::kPathMustExist | platform::kFileMustExist;
    const auto path = platform::Application::current().shell().fileDialog(request);
    if (!path) return false;  // cancelled: not an error
    auto image = functions::readFramImageFile(*path);
    if (!image) {
        platform::messageBox(image.error(), platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error,
                             platform::MessageButtons::Ok, handle());
        return false;
    }
    m_FramImage = std::move(image).value();
    return true;
}

void CFRAMAccess::showProgress() {
    if (m_progress.exists()) {
        m_progress.ResetCount();
        m_progress.show(true);
    } else {
        m_progress.Create();
    }
    // A save only reads: it can stop at any moment, and nothing is written.
    if (m_nMode == Mode::Save) m_progress.SetCancel([this] { cancelSave(); });
}

void CFRAMAccess::cancelSave() {
    hideProgress();
    SetBusy(false);
    m_step = Step::Finished;
    EndFunction();
}

void CFRAMAccess::hideProgress() {
    if (m_progress.exists()) m_progress.show(false);
}

void CFRAMAccess::reportProgress(std::uint32_t count) {
    if (m_progress.exists()) platform::sendMessage(m_progress.handle(), protocol::WM_TRANSFER_PROGRESS, 0, count);
}

void CFRAMAccess::finish(unsigned textId, unsigned captionId, platform::MessageIcon icon) {
    finish(platform::loadString(textId), captionId, icon);
}

void CFRAMAccess::finish(const std::string& text, unsigned captionId, platform::MessageIcon icon) {
    m_step = Step::Finished;
    platform::messageBox(text, platform::loadString(captionId), icon, platform::MessageButtons::Ok, handle());
    SetBusy(false);
    EndFunction();
}

void CFRAMAccess::dropModemLines() {
    if (protocol::JB_V24* line = protocol::g_currentLine) line->SetLines(false, false);
}

void CFRAMAccess::postNcDestroy() {
    platform::debugTrace("CFRAMAccess::PostNcDestroy\n");
    FunctionWindow::postNcDestroy();
}

platform::LResult CFRAMAccess::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (routeLineMessage(message, wParam, lParam)) return 0;
    return FunctionWindow::onMessage(message, wParam, lParam);
}

#include "CFRAMAccess.h"

#include <fstream>
#include <span>

#include "FramReplies.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/FileReplace.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/JB_V24.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace {

// Reply time-outs: the whole FRAM comes in one reply of up to 4096 digits.
constexpr std::chrono::seconds kSaveTimeout{80};
constexpr std::chrono::seconds kLoadTimeout{10};
constexpr std::chrono::seconds kMarkerTimeout{5};
// Received bytes per progress message while the FRAM is read.
constexpr std::uint16_t kReadProgressStep = 256;
// Written bytes per progress message while an image is loaded.
constexpr int kWriteProgressStep = 128;

constexpr std::size_t kSmallFram = 512;
constexpr std::size_t kLargeFram = 2048;

}  // namespace

CFRAMAccess::CFRAMAccess(Mode mode) : m_nMode(mode) {}

CFRAMAccess::~CFRAMAccess() = default;

bool CFRAMAccess::onStart() {
    const bool save = m_nMode == Mode::Save;
    const protocol::LineSetup setup{
        .timeout = save                    ? kSaveTimeout
                   : m_nMode == Mode::Load ? kLoadTimeout
                                           : kMarkerTimeout,
        .progressStep = save ? kReadProgressStep : std::uint16_t{0},
    };
    if (!openLine(handle(), setup)) return false;
    SetBusy(true);
    switch (m_nMode) {
    case Mode::Save: startSave(); break;
    case Mode::Load: startLoad(); break;
    case Mode::Marker: startMarker(); break;
    }
    return true;
}

void CFRAMAccess::startSave() {
    m_progress.Restart();
    enter(Step::SizeQuerySent);
}

void CFRAMAccess::startLoad() {
    if (!loadImageFile()) {
        finish(platform::IDCANCEL,
               functions::notice(ids::kIdsFramLoadFailed, ids::kIdsFramCaption, platform::MessageIcon::Error));
        return;
    }
    m_progress.Restart();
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
        finish(platform::IDCANCEL, {});
    }
}

// The dialogue's state table: what each reply leads to.
void CFRAMAccess::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_step) {
    case Step::SizeQuerySent:
        if (!takeFramSize(reply)) return;
        if (m_nMode == Mode::Save) {
            m_FramImage.clear();
            enter(Step::ReadSent);
        } else if (m_FramImage.size() == m_nFramSize) {
            m_nBlockOffset = 0;
            writeNextBlock();
        } else {
            finish(platform::IDCANCEL,
                   functions::notice(ids::kIdsFramSizeMismatch, ids::kIdsFramCaption, platform::MessageIcon::Error));
        }
        break;
    case Step::ReadSent: saveReadImage(reply); break;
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
    if (m_step == Step::Finished) return;
    m_progress.Hide();
    FunctionWindow::onLineError(error, std::move(reply));
}

void CFRAMAccess::retry() {
    if (m_step == Step::SizeQuerySent || m_step == Step::ReadSent || m_step == Step::BlockSent) {
        if (m_progress.exists()) m_progress.show(true);
    }
    enter(m_step);
}

void CFRAMAccess::onLineProgress(std::size_t received) {
    if (m_nMode == Mode::Save) m_progress.Report(static_cast<std::uint32_t>(received));
}

protocol::Request CFRAMAccess::requestFor(Step step) const {
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    switch (step) {
    case Step::SizeQuerySent: return protocol::framSizeRequest(m_deviceAddress, form);
    case Step::ReadSent: return protocol::framReadRequest(m_deviceAddress, form, m_nFramSize);
    case Step::BlockSent: {
        const auto block = std::span(m_FramImage).subspan(static_cast<std::size_t>(m_nSentBlock));
        return protocol::framWriteBlockRequest(m_deviceAddress, form, static_cast<unsigned>(m_nSentBlock),
                                               block.first<protocol::kFramBlockSize>());
    }
    case Step::MarkerSent: return protocol::framMarkerWriteRequest(m_deviceAddress, form);
    case Step::Command1260Sent: return protocol::command1260Request(m_deviceAddress, form);
    case Step::Finished: break;
    }
    return {};
}

void CFRAMAccess::enter(Step step) {
    m_step = step;
    if (step != Step::Finished) sendRequest(requestFor(step));
}

bool CFRAMAccess::takeFramSize(const std::vector<std::uint8_t>& reply) {
    const auto size = functions::readFramSize(reply);
    if (!size) {
        // A size the program does not know: nothing is read or written.
        finish(platform::IDCANCEL,
               functions::notice(ids::kIdsFramSizeUnknown, ids::kIdsFramCaption, platform::MessageIcon::Error));
        return false;
    }
    m_nFramSize = *size;
    m_progress.SetTotal(2u * m_nFramSize);
    return true;
}

void CFRAMAccess::saveReadImage(const std::vector<std::uint8_t>& reply) {
    m_progress.Hide();
    auto image = functions::readFramImage(reply, m_nFramSize);
    if (!image) {
        // A short or damaged reply is not an image of the FRAM: nothing is written.
        finish(platform::IDCANCEL,
               {platform::formatText(platform::loadString(ids::kIdsFramReadIncomplete), static_cast<int>(image.error()),
                                     static_cast<int>(m_nFramSize)),
                platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error});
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
    bool saved = path.has_value();
    if (saved) {
        const auto written = platform::replaceFileWhole(*path, m_FramImage);
        if (!written) platform::debugTraceF("File could not be opened %s\n", written.error().c_str());
        saved = written.ok();
    }
    platform::debugTrace("CFRAMAccess initiating Destroy\n");
    finish(saved ? platform::IDOK : platform::IDCANCEL,
           saved ? functions::Notice{}
                 : functions::notice(ids::kIdsFramSaveFailed, ids::kIdsFramCaption, platform::MessageIcon::Error));
}

bool CFRAMAccess::writeNextBlock() {
    if (m_nBlockOffset >= static_cast<int>(m_FramImage.size())) return false;
    m_nSentBlock = m_nBlockOffset;
    enter(Step::BlockSent);
    m_nBlockOffset += static_cast<int>(protocol::kFramBlockSize);
    if (m_nBlockOffset % kWriteProgressStep == 0) m_progress.Report(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    return true;
}

void CFRAMAccess::loadFinished() {
    m_progress.Report(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    dropModemLines();
    finish(platform::IDOK,
           functions::notice(ids::kIdsFramWritten, ids::kIdsAppCaption, platform::MessageIcon::Information));
}

void CFRAMAccess::markerFinished() {
    dropModemLines();
    finish(platform::IDOK,
           functions::notice(ids::kIdsMarkerWritten, ids::kIdsAppCaption, platform::MessageIcon::Information));
}

bool CFRAMAccess::loadImageFile() {
    m_FramImage.clear();
    platform::FileDialogRequest request;
    request.owner = handle();
    request.title = platform::loadString(ids::kIdsFramLoadTitle);
    request.filter = platform::loadString(ids::kIdsFramFileFilter);
    request.flags = platform::kHideReadOnly | platform::kPathMustExist | platform::kFileMustExist;
    const auto path = platform::Application::current().shell().fileDialog(request);
    if (!path) return false;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return false;
    // One byte more than the largest image tells a longer file from a complete one.
    std::vector<std::uint8_t> bytes(kLargeFram + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return false;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() != kSmallFram && bytes.size() != kLargeFram) return false;
    m_FramImage = std::move(bytes);
    return true;
}

void CFRAMAccess::finish(int result, const functions::Notice& notice) {
    m_step = Step::Finished;
    m_progress.Hide();
    FunctionWindow::finish(result, notice);
}

void CFRAMAccess::dropModemLines() { line()->SetLines(false, false); }

void CFRAMAccess::postNcDestroy() {
    platform::debugTrace("CFRAMAccess::PostNcDestroy\n");
    FunctionWindow::postNcDestroy();
}

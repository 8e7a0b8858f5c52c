#include "CFRAMAccess.h"

#include <ctime>
#include <span>

#include "FramBackup.h"
#include "FramImageFile.h"
#include "FramReplies.h"
#include "SafetySettings.h"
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

}  // namespace

CFRAMAccess::CFRAMAccess(Mode mode) : m_nMode(mode) {}

CFRAMAccess::~CFRAMAccess() = default;

bool CFRAMAccess::onStart() {
    const bool save = m_nMode == Mode::Save;
    const protocol::LineSetup setup{
        .timeout = save                    ? kSaveTimeout
                   : m_nMode == Mode::Load ? kLoadTimeout
                                           : kMarkerTimeout,
        .progressStep = m_nMode == Mode::Marker ? std::uint16_t{0} : kReadProgressStep,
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
    // A save only reads: it can stop at any moment, and nothing is written.
    m_progress.SetCancel([this] { cancelSave(); });
    enter(Step::SizeQuerySent);
}

void CFRAMAccess::startLoad() {
    // No file chosen is the technician's choice; a file that cannot be loaded was told.
    if (!loadImageFile()) {
        finish(platform::IDCANCEL, {});
        return;
    }
    m_progress.Restart();
    m_progress.SetCancel({});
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
            startWriting();
        } else {
            finish(platform::IDCANCEL,
                   functions::notice(ids::kIdsFramSizeMismatch, ids::kIdsFramCaption, platform::MessageIcon::Error));
        }
        break;
    case Step::ReadSent: saveReadImage(reply); break;
    case Step::BackupReadSent: keepBackup(reply); break;
    case Step::BlockSent:
        if (m_cancelAfterBlock) {
            finish(platform::IDCANCEL, {});
        } else if (!writeNextBlock()) {
            afterLastBlock();
        }
        break;
    case Step::VerifyReadSent: compareReadBack(reply); break;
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
    if (m_step != Step::MarkerSent && m_step != Step::Command1260Sent && m_progress.exists()) m_progress.show(true);
    enter(m_step);
}

void CFRAMAccess::onLineProgress(std::size_t received) {
    if (m_step == Step::ReadSent || m_step == Step::BackupReadSent || m_step == Step::VerifyReadSent) {
        m_progress.Report(static_cast<std::uint32_t>(received));
    }
}

protocol::Request CFRAMAccess::requestFor(Step step) const {
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    switch (step) {
    case Step::SizeQuerySent: return protocol::framSizeRequest(m_deviceAddress, form);
    case Step::ReadSent:
    case Step::BackupReadSent:
    case Step::VerifyReadSent: return protocol::framReadRequest(m_deviceAddress, form, m_nFramSize);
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
    m_nFramSize = size->bytes;
    m_progress.SetTotal(2u * m_nFramSize);
    return true;
}

// The whole FRAM from a read's reply; a short or damaged reply is not an image of the
// FRAM: the function ends saying so, and nothing is written.
std::optional<std::vector<std::uint8_t>> CFRAMAccess::wholeImage(const std::vector<std::uint8_t>& reply) {
    auto image = functions::readFramImage(reply, m_nFramSize);
    if (image.complete) return std::move(image.bytes);
    finish(platform::IDCANCEL,
           {platform::formatText(platform::loadString(ids::kIdsFramReadIncomplete),
                                 static_cast<int>(image.bytes.size()), static_cast<int>(m_nFramSize)),
            platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error});
    return std::nullopt;
}

void CFRAMAccess::saveReadImage(const std::vector<std::uint8_t>& reply) {
    m_progress.Hide();
    auto image = wholeImage(reply);
    if (!image) return;
    m_FramImage = std::move(*image);
    platform::FileDialogRequest request;
    request.owner = handle();
    request.save = true;
    request.title = platform::loadString(ids::kIdsFramSaveTitle);
    request.filter = platform::loadString(ids::kIdsFramFileFilter);
    request.flags = platform::kHideReadOnly | platform::kOverwritePrompt | platform::kPathMustExist;
    const auto path = platform::Application::current().shell().fileDialog(request);
    // No file chosen is the technician's choice, not a failure.
    if (!path) {
        finish(platform::IDCANCEL, {});
        return;
    }
    const auto written = functions::writeFramImageFile(*path, m_FramImage);
    if (!written) {
        finish(platform::IDCANCEL,
               {written.error(), platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error});
        return;
    }
    finish(platform::IDOK,
           {platform::formatText(platform::loadString(ids::kIdsFramSaved), static_cast<int>(m_FramImage.size()), *path),
            platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Information});
}

void CFRAMAccess::enterRead(Step step) {
    line()->SetTimeout(kSaveTimeout);
    m_progress.SetTotal(2u * m_nFramSize);
    m_progress.ResetCount();
    enter(step);
}

void CFRAMAccess::startWriting() {
    if (functions::backupBeforeFramLoad()) {
        enterRead(Step::BackupReadSent);
        return;
    }
    line()->SetTimeout(kLoadTimeout);
    m_progress.SetTotal(2u * m_nFramSize);
    m_progress.ResetCount();
    m_progress.SetCancel([this] { cancelLoad(); });
    m_nBlockOffset = 0;
    writeNextBlock();
}

// The FRAM as it is, kept before the first block changes it; nothing is written without it.
void CFRAMAccess::keepBackup(const std::vector<std::uint8_t>& reply) {
    const auto image = wholeImage(reply);
    if (!image) return;
    const auto backup = functions::framBackupPath(m_imagePath, m_deviceAddress, std::time(nullptr));
    if (const auto written = platform::replaceFileWhole(backup, *image); !written) {
        finish(platform::IDCANCEL,
               {platform::formatText(platform::loadString(ids::kIdsFramBackupFailed), written.error()),
                platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error});
        return;
    }
    m_backupPath = backup;
    line()->SetTimeout(kLoadTimeout);
    m_progress.SetTotal(2u * m_nFramSize);
    m_progress.ResetCount();
    m_progress.SetCancel([this] { cancelLoad(); });
    m_nBlockOffset = 0;
    writeNextBlock();
}

bool CFRAMAccess::writeNextBlock() {
    if (m_nBlockOffset >= static_cast<int>(m_FramImage.size())) return false;
    m_nSentBlock = m_nBlockOffset;
    enter(Step::BlockSent);
    m_nBlockOffset += static_cast<int>(protocol::kFramBlockSize);
    if (m_nBlockOffset % kWriteProgressStep == 0) m_progress.Report(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    return true;
}

void CFRAMAccess::afterLastBlock() {
    m_progress.Report(2u * static_cast<std::uint32_t>(m_nBlockOffset));
    m_progress.SetCancel({});
    if (functions::verifyAfterFramLoad()) {
        enterRead(Step::VerifyReadSent);
    } else {
        loadFinished();
    }
}

void CFRAMAccess::compareReadBack(const std::vector<std::uint8_t>& reply) {
    const auto image = wholeImage(reply);
    if (!image) return;
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < m_FramImage.size() && i < image->size(); ++i) {
        if ((*image)[i] == m_FramImage[i]) continue;
        ++differing;
        if (first < 0) first = static_cast<int>(i);
    }
    dropModemLines();
    if (differing != 0) {
        finish(platform::IDCANCEL, {platform::formatText(platform::loadString(ids::kIdsFramVerifyFailed), differing,
                                                         static_cast<int>(m_FramImage.size()), first, restoreText()),
                                    platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error});
        return;
    }
    const std::string kept = m_backupPath.empty() ? std::string()
                                                  : platform::formatText(platform::loadString(ids::kIdsFramBackupKept),
                                                                         m_backupPath.string());
    finish(platform::IDOK, {platform::formatText(platform::loadString(ids::kIdsFramWrittenVerified), kept),
                            platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Information});
}

void CFRAMAccess::loadFinished() {
    dropModemLines();
    std::string text = platform::loadString(ids::kIdsFramWritten);
    if (!m_backupPath.empty())
        text += platform::formatText(platform::loadString(ids::kIdsFramBackupKept), m_backupPath.string());
    finish(platform::IDOK, {text, platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Information});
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
    auto image = functions::readFramImageFile(*path);
    if (!image) {
        platform::messageBox(image.error(), platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error,
                             platform::MessageButtons::Ok, handle());
        return false;
    }
    m_imagePath = *path;
    m_FramImage = std::move(image).value();
    return true;
}

void CFRAMAccess::cancelSave() { finish(platform::IDCANCEL, {}); }

// A block under way is let finish: the load stops after its answer.
void CFRAMAccess::cancelLoad() {
    m_cancelAfterBlock = true;
    m_progress.SetCancel({});
}

std::string CFRAMAccess::restoreText() const {
    if (m_backupPath.empty()) return platform::loadString(ids::kIdsFramNoBackupToRestore);
    return platform::formatText(platform::loadString(ids::kIdsFramRestoreFromBackup), m_backupPath.string(),
                                m_backupPath.string());
}

std::string CFRAMAccess::partlyWrittenText() const {
    return platform::formatText(platform::loadString(ids::kIdsFramPartlyWritten), m_nSentBlock,
                                static_cast<int>(m_FramImage.size()), restoreText());
}

void CFRAMAccess::finish(int result, const functions::Notice& notice) {
    // A load that ends while its blocks go out leaves the FRAM half old, half new.
    const bool partlyWritten = m_step == Step::BlockSent && result != platform::IDOK;
    m_step = Step::Finished;
    m_progress.Hide();
    if (!partlyWritten) {
        FunctionWindow::finish(result, notice);
        return;
    }
    functions::Notice told{notice.text.empty() ? partlyWrittenText() : notice.text + "\n\n" + partlyWrittenText(),
                           platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Warning};
    FunctionWindow::finish(result, told);
}

// Ended from outside (the program quits, Ctrl+C on the command line) while blocks go out.
void CFRAMAccess::onDestroy() {
    if (m_step == Step::BlockSent) {
        m_step = Step::Finished;
        platform::messageBox(partlyWrittenText(), platform::loadString(ids::kIdsFramCaption),
                             platform::MessageIcon::Warning, platform::MessageButtons::Ok, handle());
    }
    FunctionWindow::onDestroy();
}

void CFRAMAccess::dropModemLines() { line()->SetLines(false, false); }

void CFRAMAccess::postNcDestroy() {
    platform::debugTrace("CFRAMAccess::PostNcDestroy\n");
    FunctionWindow::postNcDestroy();
}

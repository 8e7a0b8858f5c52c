/*
 * The function works in three modes. Save reads the whole FRAM and writes it to a file. Load
 * writes a file to the FRAM block by block, optionally after a backup read and before a verify
 * read. Marker writes a marker and then sends command 1260. `onStart` opens the line with a
 * time-out that suits the mode; `enter` then sends each step's request, and `onLineFrame` moves on
 * according to `m_step`. The line's time-out is changed between phases: `enterRead` raises it for
 * reads and `writeBlocks` lowers it for blocks. Once `finish` has set Finished, later frames and
 * errors are ignored.
 */
#include "CFRAMAccess.h"

#include "Confirmation.h"
#include "FramReplies.h"
#include "FramTexts.h"
#include "SafetySettings.h"
#include "protocol/JB_V24.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/ShellIds.h"

namespace {

// Reply time-outs: the whole FRAM comes in one reply of up to 4096 digits.
constexpr std::chrono::seconds kReadTimeout{80};
// Load's first request is the size query, and each block reply then gets this time-out as well.
constexpr std::chrono::seconds kLoadTimeout{10};
constexpr std::chrono::seconds kMarkerTimeout{5};
// Received bytes per progress message while the FRAM is read.
constexpr std::uint16_t kReadProgressStep = 256;

}  // namespace

bool CFRAMAccess::onStart() {
    // The opening time-out is chosen by mode: 80 s for Save, 10 s for Load and 5 s for Marker.
    // Progress messages are switched off for Marker, which reads nothing.
    const protocol::LineSetup setup{
        .timeout = m_nMode == Mode::Save   ? kReadTimeout
                   : m_nMode == Mode::Load ? kLoadTimeout
                                           : kMarkerTimeout,
        .progressStep = m_nMode == Mode::Marker ? std::uint16_t{0} : kReadProgressStep,
    };
    // When the line cannot be opened the function reports failure and no step is entered.
    if (!openLine(handle(), setup)) return false;
    SetBusy(true);
    // Declining the marker or choosing no file is the technician's choice; a file that
    // cannot be loaded was told.
    if (m_nMode == Mode::Marker ? !functions::confirmed(ids::kIdsConfirmMarker, handle())
                                : m_nMode == Mode::Load && !m_load.choose(handle())) {
        // A cancel with an empty notice shows nothing further.
        finish(platform::IDCANCEL, {});
    } else if (m_nMode == Mode::Marker) {
        enter(Step::Marker);
    } else {
        // A save only reads: it can stop at any moment, and nothing is written.
        std::function<void()> cancelSave = [this] { finish(platform::IDCANCEL, {}); };
        // Only a save gets a cancel callback. A load passes null, so it can only stop between
        // blocks, through `stopAfterBlock`.
        m_progress.start(m_nMode == Mode::Save ? cancelSave : nullptr);
        // Save and Load both start by asking the FRAM size.
        enter(Step::SizeQuery);
    }
    return true;
}

// The dialogue's state table: what each reply leads to.
void CFRAMAccess::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_step) {
    case Step::SizeQuery: takeFramSize(reply); break;
    case Step::Read:
        // The progress is hidden before the save-as dialog appears.
        m_progress.hide();
        // An incomplete image has already ended the function inside `wholeImage`, so nothing more
        // happens here.
        if (const auto image = wholeImage(reply)) {
            const auto saved = functions::saveFramImageAs(handle(), *image);
            finish(saved.result, saved.notice);
        }
        break;
    case Step::BackupRead:
        if (const auto image = wholeImage(reply)) keepBackup(*image);
        break;
    // The content of a block reply is not examined; its arrival alone sends the next block.
    case Step::Block: writeNextBlock(); break;
    case Step::VerifyRead:
        if (const auto image = wholeImage(reply)) finishDone(m_load.written(*image));
        break;
    case Step::Marker: enter(Step::Command1260); break;
    case Step::Command1260: finishDone({platform::IDOK, functions::markerWritten()}); break;
    case Step::Finished: break;
    }
}

// Every failed request offers Retry, which repeats it; Cancel ends the function.
void CFRAMAccess::onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) {
    // Errors that arrive after the end are ignored, so no Retry box appears for a finished
    // function.
    if (m_step == Step::Finished) return;
    m_progress.hide();
    FunctionWindow::onLineError(error, std::move(reply));
}

void CFRAMAccess::retry() {
    // Retry resends the current step's request. For Block this is the same block again, because
    // `enter` does not advance the walk.
    m_progress.showAgain();
    enter(m_step);
}

void CFRAMAccess::onLineProgress(std::size_t received) {
    // Progress is counted only while the FRAM is read, not during the size query, blocks or marker
    // steps.
    if (m_step == Step::Read || m_step == Step::BackupRead || m_step == Step::VerifyRead) m_progress.received(received);
}

protocol::Request CFRAMAccess::requestFor(Step step) const {
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    const functions::FramBlockWalk& blocks = m_load.blocks();
    switch (step) {
    case Step::SizeQuery: return protocol::framSizeRequest(m_deviceAddress, form);
    case Step::Read:
    case Step::BackupRead:
    // All three reads ask for the size the size query reported.
    case Step::VerifyRead: return protocol::framReadRequest(m_deviceAddress, form, m_nFramSize);
    case Step::Block: return protocol::framWriteBlockRequest(m_deviceAddress, form, blocks.address(), blocks.block());
    case Step::Marker: return protocol::framMarkerWriteRequest(m_deviceAddress, form);
    case Step::Command1260: return protocol::command1260Request(m_deviceAddress, form);
    case Step::Finished: break;
    }
    return {};
}

void CFRAMAccess::enter(Step step) {
    m_step = step;
    if (step != Step::Finished) sendRequest(requestFor(step));
}

void CFRAMAccess::enterRead(Step step) {
    // A read can follow the 10 s load phase, so the long read time-out is set again.
    line()->SetTimeout(kReadTimeout);
    m_progress.reading();
    enter(step);
}

void CFRAMAccess::takeFramSize(const std::vector<std::uint8_t>& reply) {
    const auto size = functions::readFramSize(reply);
    if (!size) {
        // A size the program does not know: nothing is read or written.
        finish(platform::IDCANCEL, functions::framError(ids::kIdsFramSizeUnknown));
        return;
    }
    m_nFramSize = size->bytes;
    m_progress.setFramSize(m_nFramSize);
    if (m_nMode == Mode::Save) {
        enter(Step::Read);
    } else if (m_load.size() != m_nFramSize) {
        finish(platform::IDCANCEL, functions::framError(ids::kIdsFramSizeMismatch));
    } else if (functions::backupBeforeFramLoad()) {
        // With a backup set, writing begins only after the backup read has been kept.
        enterRead(Step::BackupRead);
    } else {
        writeBlocks();
    }
}

std::optional<std::vector<std::uint8_t>> CFRAMAccess::wholeImage(const std::vector<std::uint8_t>& reply) {
    auto image = functions::readFramImage(reply, m_nFramSize);
    if (image.complete) return std::move(image.bytes);
    // The notice reports how many bytes came, against the expected size.
    finish(platform::IDCANCEL, functions::framReadIncomplete(image.bytes.size(), m_nFramSize));
    return std::nullopt;
}

void CFRAMAccess::keepBackup(const std::vector<std::uint8_t>& fram) {
    // A failed backup returns a notice, and no block is written.
    if (const auto failed = m_load.keepBackup(m_deviceAddress, fram)) {
        finish(platform::IDCANCEL, *failed);
    } else {
        writeBlocks();
    }
}

void CFRAMAccess::writeBlocks() {
    // The time-out drops back from the read time-out, which a backup read may have set, to the
    // block time-out.
    line()->SetTimeout(kLoadTimeout);
    m_progress.writing();
    m_load.startBlocks();
    writeNextBlock();
}

void CFRAMAccess::writeNextBlock() {
    // A stop request is checked before each block. It ends the function while `m_step` is still
    // Block, so `finish` reports the FRAM as partly written.
    if (m_progress.stopAfterBlock()) {
        finish(platform::IDCANCEL, {});
    } else if (m_load.nextBlock()) {
        enter(Step::Block);
        m_progress.blockSent(m_load.blocks().end());
    } else {
        // `nextBlock` returned false, which means every block has gone out.
        m_progress.allWritten(m_load.size());
        if (functions::verifyAfterFramLoad()) {
            enterRead(Step::VerifyRead);
        } else {
            // Without a verify read, the outcome is built with no image to compare.
            finishDone(m_load.written(std::nullopt));
        }
    }
}

void CFRAMAccess::finishDone(const functions::Outcome& outcome) {
    // The lines are dropped only on the paths where the device answered the last step; `finish` on
    // its own leaves them as they are.
    line()->SetLines(false, false);
    finish(outcome.result, outcome.notice);
}

void CFRAMAccess::finish(int result, const functions::Notice& notice) {
    // A load that ends while its blocks go out leaves the FRAM half old, half new.
    const bool partly = m_step == Step::Block && result != platform::IDOK;
    // Finished is set before anything else, so a frame arriving later does nothing.
    m_step = Step::Finished;
    m_progress.hide();
    FunctionWindow::finish(result, partly ? m_load.partlyWritten(notice) : notice);
}

// Ended from outside (the program quits, Ctrl+C on the command line) while blocks go out.
void CFRAMAccess::onDestroy() {
    // Only an end that comes during the blocks is reported. Setting Finished first keeps the
    // partial write from being reported a second time.
    if (m_step == Step::Block) {
        m_step = Step::Finished;
        functions::tell(m_load.partlyWritten({}), handle());
    }
    FunctionWindow::onDestroy();
}

/*
 * The scan runs as a state machine driven by replies and line errors. Each id goes through
 * IdentitySent, KindSent and ProbeSent, and then `nextId` moves to the next id until the last one
 * leads to Finished. `enter` records the state, updates the display and sends the state's request.
 * The two end states send nothing and report the dialog as settled. A chosen row is written back
 * into the parameter dialog's strings only through `onOK`.
 */
#include "CAutodetect.h"

#include "platform/Messages.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/AutodetectIds.h"
#include "serial/V24.h"

CAutodetect::CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText)
    : functions::FunctionDialog(ids::kIddAutodetect, 0, 0, parent),
      m_paramDevice(deviceText),
      m_paramModel(modelText) {}

// The window is passed to the line when a dialog opens it, so a running scan keeps the window it
// started with.
void CAutodetect::setReplyWindow(std::chrono::milliseconds window) { s_replyWindow = window; }

bool CAutodetect::onInitDialog() {
    Dialog::onInitDialog();
    // When the line does not open, no request is sent and the scan never starts.
    if (!openLineOrEnd({.timeout = s_replyWindow, .traced = false})) return true;
    // OK stays disabled until `onCommand` sees a row selected.
    enableItem(platform::IDOK, false);
    m_display.showStart();
    enter(ScanState::IdentitySent);
    return true;
}

// The scan's state table: what each reply and each line error leads to.
void CAutodetect::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_scanState) {
    case ScanState::IdentitySent:
        // The identification is held until the kind reply arrives, because the numeric-form row
        // needs both.
        m_identification = functions::readIdentification(reply);
        enter(ScanState::KindSent);
        break;
    case ScanState::KindSent:
        // After a numeric-form answer the probe is still sent to the same id, so one id can give
        // two rows.
        m_display.add({m_deviceId, &functions::familyOfKindCode(functions::readKindCode(reply)), m_identification});
        enter(ScanState::ProbeSent);
        break;
    case ScanState::ProbeSent:
        // Any probe reply is listed under the kModelPellora family, whatever its text says.
        m_display.add({m_deviceId, protocol::modelFamily(protocol::kModelPellora), functions::readProbeText(reply)});
        nextId();
        break;
    case ScanState::Finished:
    case ScanState::LineLost: break;
    }
}

void CAutodetect::onLineError(protocol::LineError, std::vector<std::uint8_t> /*reply*/) {
    switch (m_scanState) {
    case ScanState::IdentitySent:
    // A failed identity request skips the kind request. A failed kind request drops the
    // identification already read, so no numeric-form row is listed for that id.
    case ScanState::KindSent: enter(ScanState::ProbeSent); break;
    case ScanState::ProbeSent: nextId(); break;
    case ScanState::Finished:
    case ScanState::LineLost: break;
    }
}

void CAutodetect::onLineLost(const serial::V24& port) {
    // A loss after the scan has ended changes nothing and shows no box.
    if (m_scanState == ScanState::Finished || m_scanState == ScanState::LineLost) return;
    if (port.ShowsErrors()) port.TellGone(handle());
    enter(ScanState::LineLost);
}

protocol::Request CAutodetect::requestFor(ScanState state) const {
    // The request address is the id with its top bit set: id 5 gives 0x85.
    const auto address = static_cast<std::uint8_t>(0x80 | m_deviceId);
    switch (state) {
    case ScanState::IdentitySent: return protocol::identityRequest(address);
    case ScanState::KindSent: return protocol::controllerKindRequest(address);
    case ScanState::ProbeSent: return protocol::probeRequest(address);
    case ScanState::Finished:
    case ScanState::LineLost: break;
    }
    return {};
}

void CAutodetect::enter(ScanState state) {
    m_scanState = state;
    // The end states show their status and report settled without sending a request.
    if (state == ScanState::Finished || state == ScanState::LineLost) {
        if (state == ScanState::Finished) m_display.showFinished();
        if (state == ScanState::LineLost) m_display.showLineLost(m_deviceId);
        reportSettled();
        return;
    }
    m_display.showAsking(m_deviceId);
    sendRequest(requestFor(state));
}

void CAutodetect::nextId() {
    ++m_deviceId;
    // Stepping from id 15 gives 16, which is past kLastScanId and leads to Finished, so 16 ids are
    // asked.
    enter(m_deviceId > functions::kLastScanId ? ScanState::Finished : ScanState::IdentitySent);
}

bool CAutodetect::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == ids::kIdcScanList && (code == platform::notify::SelChange || code == platform::notify::DoubleClick)) {
        enableItem(platform::IDOK, true);
        // A double-click on an entry chooses it, as selecting it and OK do.
        if (code == platform::notify::DoubleClick) onOK();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CAutodetect::onOK() {
    const functions::ScanAnswer* chosen = m_display.selected();
    // OK without a selected row leaves the dialog open and the parameter texts untouched.
    if (chosen == nullptr) return;  // nothing chosen yet
    m_paramModel = std::string(chosen->family->name);
    // The written text uses the unpadded id, "ID 3", unlike the list's "ID 03".
    m_paramDevice = "ID " + std::to_string(chosen->deviceId);
    Dialog::onOK();
}

#include "CAutodetect.h"

#include <cctype>

#include "AutodetectReplies.h"
#include "platform/Button.h"
#include "platform/DataExchange.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/ProgressBar.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/AutodetectIds.h"
#include "serial/V24.h"

namespace {

constexpr std::uint8_t kLastId = 15;
std::chrono::milliseconds g_replyWindow = CAutodetect::kReplyWindow;
// The kind code of an Irlend controller in its reply to 1020.
constexpr const char* kIrlendCode = "050500";

}  // namespace

CAutodetect::CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText)
    : functions::FunctionDialog(ids::kIddAutodetect, 0, 0, parent),
      m_paramDevice(deviceText),
      m_paramModel(modelText) {}

CAutodetect::~CAutodetect() = default;

void CAutodetect::setReplyWindow(std::chrono::milliseconds window) { g_replyWindow = window; }

void CAutodetect::doDataExchange(platform::DataExchange& dx) {
    platform::ddxListString(dx, ids::kIdcScanList, m_strSelected);
    platform::ddxText(dx, ids::kIdcScanStatus, m_strStatus);
}

bool CAutodetect::onInitDialog() {
    Dialog::onInitDialog();
    if (!openLine(handle(), {.timeout = g_replyWindow, .traced = false})) {
        endDialog(platform::IDOK);
        return true;
    }
    m_deviceId = 0;
    enableItem(platform::IDOK, false);
    m_strStatus = platform::loadString(ids::kIdsScanStarting);
    if (auto* progress = item<platform::ProgressBar>(ids::kIdcScanProgress)) {
        progress->setRange(0, kLastId);
        progress->setPosition(0);
    }
    updateData(false);
    enter(ScanState::IdentitySent);
    return true;
}

// The scan's state table: what each reply and each line error leads to.
void CAutodetect::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_scanState) {
    case ScanState::IdentitySent:
        m_identification = functions::readIdentification(reply);
        enter(ScanState::KindSent);
        break;
    case ScanState::KindSent:
        addEntry(functions::readKindCode(reply) == kIrlendCode ? "ID %02i: Irlend: %s" : "ID %02i: Halvex: %s",
                 m_identification);
        enter(ScanState::ProbeSent);
        break;
    case ScanState::ProbeSent:
        addEntry("ID %02i: Jostra: %s", functions::readProbeText(reply));
        nextId();
        break;
    case ScanState::Finished:
    case ScanState::LineLost: break;
    }
}

void CAutodetect::onLineError(protocol::LineError, std::vector<std::uint8_t> /*reply*/) {
    switch (m_scanState) {
    case ScanState::IdentitySent:
    case ScanState::KindSent: enter(ScanState::ProbeSent); break;
    case ScanState::ProbeSent: nextId(); break;
    case ScanState::Finished:
    case ScanState::LineLost: break;
    }
}

void CAutodetect::onLineLost(const serial::V24& port) {
    if (m_scanState == ScanState::Finished || m_scanState == ScanState::LineLost) return;
    if (port.ShowsErrors()) port.TellGone(handle());
    enter(ScanState::LineLost);
}

protocol::Request CAutodetect::requestFor(ScanState state) const {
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
    if (state == ScanState::Finished || state == ScanState::LineLost) {
        m_strStatus = state == ScanState::Finished ? platform::loadString(ids::kIdsScanFinished)
                                                   : platform::formatText(platform::loadString(ids::kIdsScanLineLost),
                                                                          static_cast<int>(m_deviceId));
        updateData(false);
        reportSettled();
        return;
    }
    if (auto* progress = item<platform::ProgressBar>(ids::kIdcScanProgress)) progress->setPosition(m_deviceId);
    m_strStatus = platform::formatText(platform::loadString(ids::kIdsScanningId), static_cast<int>(m_deviceId));
    updateData(false);
    sendRequest(requestFor(state));
}

void CAutodetect::nextId() {
    ++m_deviceId;
    enter(m_deviceId > kLastId ? ScanState::Finished : ScanState::IdentitySent);
}

void CAutodetect::addEntry(const char* entryFormat, const std::string& text) {
    if (auto* list = item<platform::ListBox>(ids::kIdcScanList)) {
        list->addString(platform::formatText(entryFormat, static_cast<int>(m_deviceId), text));
    }
}

bool CAutodetect::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == ids::kIdcScanList && code == platform::notify::SelChange) {
        updateData(false);
        enableItem(platform::IDOK, true);
        return true;
    }
    if (id == ids::kIdcScanList && code == platform::notify::DoubleClick) {
        // A double-click on an entry chooses it, as selecting it and OK do.
        enableItem(platform::IDOK, true);
        onOK();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CAutodetect::onOK() {
    const auto* list = item<platform::ListBox>(ids::kIdcScanList);
    const std::string entry = list != nullptr ? list->getText(list->getCurSel()) : std::string();
    // "ID 03: Halvex: ..." : the id's two digits at 3 and 4, the kind's six letters from 7.
    if (entry.size() < 13 || !std::isdigit(static_cast<unsigned char>(entry[3])) ||
        !std::isdigit(static_cast<unsigned char>(entry[4]))) {
        return;  // nothing chosen yet
    }
    const int deviceId = 10 * (entry[3] - '0') + (entry[4] - '0');
    m_paramModel = std::string(protocol::modelFamilyOfKind(entry.substr(7, 6)).name);
    m_paramDevice = "ID " + std::to_string(deviceId);
    Dialog::onOK();
}

#include "CAutodetect.h"

#include <cctype>
#include <cstdio>

#include "platform/Button.h"
#include "platform/DataExchange.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/ProgressBar.h"
#include "platform/ResourceModule.h"
#include "protocol/ControllerRequests.h"
#include "protocol/JB_V24.h"

namespace {

constexpr unsigned kIdsScanStarting = 31037;
constexpr unsigned kIdsScanningId = 31039;
constexpr std::uint8_t kLastId = 15;
constexpr std::size_t kTextLength = 16;
constexpr std::size_t kCodeLength = 6;
constexpr std::size_t kDataIndex = 7;
constexpr std::size_t kProbeTextIndex = 12;

std::string format(const std::string& pattern, int value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
    return buffer;
}

// Kind named in a scan-list entry ("ID 03: Halvex: ...") to the model name.
const char* modelForKind(const std::string& kind) {
    if (kind == "Irlend") return "Tessiva";
    if (kind == "Halvex") return "Varnis";
    return "Pellora";
}

}  // namespace

CAutodetect::CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText)
    : platform::Dialog(kTemplateId, parent), m_paramDevice(deviceText), m_paramModel(modelText) {}

CAutodetect::~CAutodetect() = default;

void CAutodetect::doDataExchange(platform::DataExchange& dx) {
    platform::ddxListString(dx, kIdcScanList, m_strSelected);
    platform::ddxText(dx, kIdcStatus, m_strStatus);
}

bool CAutodetect::onInitDialog() {
    Dialog::onInitDialog();

    auto* line = new protocol::JB_V24;
    protocol::g_currentLine = line;
    if (!line->Create(handle())) {
        delete line;
        protocol::g_currentLine = nullptr;
        endDialog(platform::IDOK);
        return true;
    }
    line->SetTimeout(1);
    line->SetNotifyWindow(handle());
    line->SetProgressStep(0);
    line->SetTraceWindow(nullptr);  // the scan is never traced

    m_deviceId = 0;
    m_scanState = kIdentitySent;
    enableItem(platform::IDOK, false);
    m_strStatus = platform::loadString(kIdsScanStarting);
    if (auto* progress = item<platform::ProgressBar>(kIdcProgress)) {
        progress->setRange(0, kLastId);
        progress->setPosition(0);
    }
    updateData(false);
    SendNextRequest();
    return true;
}

void CAutodetect::showScanPosition() {
    if (auto* progress = item<platform::ProgressBar>(kIdcProgress)) progress->setPosition(m_deviceId);
    m_strStatus = format(platform::loadString(kIdsScanningId), m_deviceId);
    updateData(false);
}

void CAutodetect::SendNextRequest() {
    showScanPosition();
    protocol::JB_V24* line = protocol::g_currentLine;
    if (line == nullptr) return;
    const auto address = static_cast<std::uint8_t>(0x80 | m_deviceId);
    if (m_scanState == kIdentitySent) {
        line->SendMessage(protocol::identityRequest(address));
    } else if (m_scanState == kProbeSent) {
        line->SendMessage(protocol::probeRequest(address));
    }
}

void CAutodetect::SendKindRequest() {
    showScanPosition();
    if (protocol::JB_V24* line = protocol::g_currentLine) {
        line->SendMessage(protocol::controllerKindRequest(static_cast<std::uint8_t>(0x80 | m_deviceId)));
    }
}

void CAutodetect::NextId() {
    ++m_deviceId;
    if (m_deviceId > kLastId) {
        m_strStatus = platform::loadString(kIdsScanFinished);
        updateData(false);
        return;
    }
    m_scanState = kIdentitySent;
    SendNextRequest();
}

std::string CAutodetect::replyText(std::size_t index, std::size_t count) const {
    std::string text;
    for (std::size_t i = index; i < m_reply.size() && i < index + count && m_reply[i] != 0; ++i) {
        text += static_cast<char>(m_reply[i]);
    }
    return text;
}

void CAutodetect::addEntry(const char* entryFormat, const std::string& text) {
    char entry[128];
    std::snprintf(entry, sizeof entry, entryFormat, static_cast<int>(m_deviceId), text.c_str());
    if (auto* list = item<platform::ListBox>(kIdcScanList)) list->addString(entry);
}

void CAutodetect::onLineFrame() {
    if (protocol::g_currentLine != nullptr) m_reply = protocol::g_currentLine->CopyFrame();
    switch (m_scanState) {
    case kIdentitySent:
        m_identification = replyText(kDataIndex, kTextLength);
        m_scanState = kKindSent;
        SendKindRequest();
        break;
    case kKindSent:
        addEntry(replyText(kDataIndex, kCodeLength) == "050500" ? "ID %02i: Irlend: %s" : "ID %02i: Halvex: %s",
                 m_identification);
        m_scanState = kProbeSent;
        SendNextRequest();
        break;
    case kProbeSent:
        addEntry("ID %02i: Jostra: %s", replyText(kProbeTextIndex, kTextLength));
        NextId();
        break;
    default: break;
    }
}

void CAutodetect::onLineError(platform::LParam lParam) {
    // Every line error means: no controller of the kind asked for answered.
    if (lParam != 0 && protocol::g_currentLine != nullptr) m_reply = protocol::g_currentLine->CopyFrame();
    if (m_scanState == kIdentitySent || m_scanState == kKindSent) {
        m_scanState = kProbeSent;
        SendNextRequest();
    } else {
        NextId();
    }
}

platform::LResult CAutodetect::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message == protocol::WM_LINE_FRAME) {
        onLineFrame();
        return 0;
    }
    if (message == protocol::WM_LINE_ERROR) {
        onLineError(lParam);
        return 0;
    }
    return Dialog::onMessage(message, wParam, lParam);
}

bool CAutodetect::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == kIdcScanList && code == platform::notify::SelChange) {
        updateData(false);
        enableItem(platform::IDOK, true);
        return true;
    }
    if (id == kIdcScanList && code == platform::notify::DoubleClick) {
        // A double-click on an entry chooses it, as selecting it and OK do.
        enableItem(platform::IDOK, true);
        onOK();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CAutodetect::onOK() {
    const auto* list = item<platform::ListBox>(kIdcScanList);
    const std::string entry = list != nullptr ? list->getText(list->getCurSel()) : std::string();
    // "ID 03: Halvex: ..." : the id's two digits at 3 and 4, the kind's six letters from 7.
    if (entry.size() < 13 || !std::isdigit(static_cast<unsigned char>(entry[3])) ||
        !std::isdigit(static_cast<unsigned char>(entry[4]))) {
        return;  // nothing chosen yet
    }
    const int deviceId = 10 * (entry[3] - '0') + (entry[4] - '0');
    m_paramModel = modelForKind(entry.substr(7, 6));
    m_paramDevice = format("ID %i", deviceId);
    Dialog::onOK();
}

void CAutodetect::onDestroy() {
    Dialog::onDestroy();
    // No further message may reach the closed dialog; the line dies with it as its child.
    if (protocol::g_currentLine != nullptr) protocol::g_currentLine->SetNotifyWindow(0);
}

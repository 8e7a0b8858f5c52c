#include "CTransProg.h"

#include "platform/Application.h"
#include "platform/DataExchange.h"
#include "protocol/LineMessages.h"
#include "resources/ids/ShellIds.h"

CTransProg::CTransProg(platform::Handle parent) : platform::Dialog(ids::kIddTransferProgress, parent) {}

CTransProg::~CTransProg() = default;

bool CTransProg::Create() { return create(0, true); }

void CTransProg::ResetCount() {
    m_nCount = 0;
    updateData(false);
}

void CTransProg::Restart() {
    if (!exists()) {
        Create();
        return;
    }
    ResetCount();
    show(true);
}

void CTransProg::Report(std::uint32_t count) {
    if (exists()) platform::sendMessage(handle(), protocol::WM_TRANSFER_PROGRESS, 0, count);
}

void CTransProg::Hide() {
    if (exists()) show(false);
}

void CTransProg::doDataExchange(platform::DataExchange& dx) {
    platform::ddxText(dx, ids::kIdcTransferBytes, m_nCount);
    platform::ddxText(dx, ids::kIdcTransferPercent, m_nPercent);
}

bool CTransProg::onInitDialog() { return Dialog::onInitDialog(); }

platform::LResult CTransProg::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message != protocol::WM_TRANSFER_PROGRESS) return Dialog::onMessage(message, wParam, lParam);
    m_nCount = static_cast<std::uint32_t>(lParam);
    if (m_nTotal != 0) {
        // Unsigned 32-bit arithmetic kept as 8 bits: past the total the figure wraps.
        m_nPercent = static_cast<std::uint8_t>((m_nCount * 100u) / m_nTotal);
    }
    updateData(false);
    return 1;
}

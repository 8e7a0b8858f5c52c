/*
 * Shows the progress of a transfer. WM_TRANSFER_PROGRESS carries the byte count in lParam, and the
 * handler turns it into a percentage, a bar position and an estimate of the time left. Each value
 * is measured from m_started, which Create and ResetCount set. SetCancel and every refresh pass
 * through showBarAndCancel, which enables Cancel only while a cancel action is set and positions
 * the bar. Restart creates the dialog the first time it is used and resets it on every later use.
 */
#include "CTransProg.h"

#include <algorithm>
#include <cstdio>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DataExchange.h"
#include "platform/Messages.h"
#include "platform/ProgressBar.h"
#include "platform/RemainingTime.h"
#include "protocol/LineMessages.h"
#include "resources/ids/ShellIds.h"

namespace {

// The application clock is the one time source for both the start and the elapsed time.
std::chrono::milliseconds now() { return platform::Application::current().clock().now(); }

constexpr std::chrono::seconds kPaceKnownAfter{1};

}  // namespace

CTransProg::CTransProg(platform::Handle parent) : platform::Dialog(ids::kIddTransferProgress, parent) {}

CTransProg::~CTransProg() = default;

bool CTransProg::Create() {
    // Timing starts at creation, so a first Restart needs no ResetCount.
    m_started = now();
    return create(0, true);
}

void CTransProg::ResetCount() {
    m_nCount = 0;
    m_strTimeLeft.clear();
    m_started = now();
    updateData(false);
    showBarAndCancel();
}

void CTransProg::SetCancel(std::function<void()> cancel) {
    m_cancel = std::move(cancel);
    showBarAndCancel();
}

void CTransProg::Restart() {
    // On the first use, Create starts the timing; the reset path applies only to a dialog that
    // already exists.
    if (!exists()) {
        Create();
        return;
    }
    ResetCount();
    show(true);
}

void CTransProg::Report(std::uint32_t count) {
    // The count travels in lParam with wParam 0, which is where onMessage reads it.
    if (exists()) platform::sendMessage(handle(), protocol::WM_TRANSFER_PROGRESS, 0, count);
}

void CTransProg::Hide() {
    if (exists()) show(false);
}

void CTransProg::doDataExchange(platform::DataExchange& dx) {
    platform::ddxText(dx, ids::kIdcTransferBytes, m_nCount);
    platform::ddxText(dx, ids::kIdcTransferPercent, m_nPercent);
    platform::ddxText(dx, ids::kIdcTransferTimeLeft, m_strTimeLeft);
}

bool CTransProg::onInitDialog() {
    Dialog::onInitDialog();
    if (auto* bar = item<platform::ProgressBar>(ids::kIdcTransferBar)) bar->setRange(0, 100);
    showBarAndCancel();
    return true;
}

void CTransProg::onCancel() {
    if (m_cancel) m_cancel();
}

void CTransProg::showBarAndCancel() {
    // Before the window exists nothing is touched; onInitDialog applies the same state later.
    if (!exists()) return;
    enableItem(platform::IDCANCEL, static_cast<bool>(m_cancel));
    // The bar shows the true share, whatever the 8-bit percentage shows past the total.
    const std::uint64_t share = m_nTotal == 0 ? 0 : std::min<std::uint64_t>(100, 100ull * m_nCount / m_nTotal);
    if (auto* bar = item<platform::ProgressBar>(ids::kIdcTransferBar)) bar->setPosition(static_cast<int>(share));
}

platform::LResult CTransProg::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message != protocol::WM_TRANSFER_PROGRESS) return Dialog::onMessage(message, wParam, lParam);
    m_nCount = static_cast<std::uint32_t>(lParam);
    if (m_nTotal != 0) {
        // Unsigned 32-bit arithmetic kept as 8 bits: past the total the figure wraps.
        m_nPercent = static_cast<std::uint8_t>((m_nCount * 100u) / m_nTotal);
    }
    m_strTimeLeft.clear();
    // The pace of the first second says little.
    const auto elapsed = now() - m_started;
    const auto seconds = platform::remainingSeconds(elapsed, m_nCount, m_nTotal);
    // No estimate is shown until remainingSeconds gives one and a second has passed since the
    // start.
    if (seconds && elapsed >= kPaceKnownAfter) {
        char text[32];
        // For example, 65 seconds becomes "1:05 left".
        std::snprintf(text, sizeof text, "%llu:%02llu left", static_cast<unsigned long long>(*seconds / 60),
                      static_cast<unsigned long long>(*seconds % 60));
        m_strTimeLeft = text;
    }
    updateData(false);
    showBarAndCancel();
    // Returns 1 to mark the progress message as handled.
    return 1;
}

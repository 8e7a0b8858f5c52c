#include "TriggerLine.h"

#include <algorithm>
#include <array>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "protocol/LineMessages.h"
#include "serial/TraceRecord.h"
#include "serial/TraceSink.h"

namespace download {

TriggerLine::TriggerLine(const char* windowName, const char* className)
    : m_windowName(windowName), m_className(className) {}

TriggerLine::~TriggerLine() {
    // The watch thread calls CommEvent of this object: it must end before the members go.
    TerminateThread();
}

bool TriggerLine::Create(platform::Handle parent) {
    if (exists() || !Open()) return false;
    platform::WindowParams params;
    params.text = m_windowName;
    params.parent = parent;
    params.visible = false;
    if (createWindow(params)) return true;
    TerminateThread();
    return false;
}

void TriggerLine::SetTimeout(std::uint32_t ticks) { m_timeout = ticks; }

void TriggerLine::SetNotifyWindow(platform::Handle window) { m_hwndNotifyWnd = window; }

void TriggerLine::SetTraceWindow(serial::TraceSink* traceWindow) { m_traceWindow = traceWindow; }

std::size_t TriggerLine::SetTrigger(std::string_view text) {
    std::lock_guard lock(m_lock);
    m_trigger.assign(text.begin(), text.end());
    return text.size();
}

void TriggerLine::armForSend(bool noTimeout) {
    std::lock_guard lock(m_lock);
    m_replyBuffer.clear();
    m_noTimeout = noTimeout;
    m_tickCount = 0;
    m_armed = true;
}

void TriggerLine::CommEvent() {
    std::array<std::uint8_t, kMaxTake> chunk{};
    const std::size_t n = TakeReceived(chunk);
    const std::span<const std::uint8_t> received(chunk.data(), n);

    Finding finding = Finding::Nothing;
    {
        std::lock_guard lock(m_lock);
        m_replyBuffer.insert(m_replyBuffer.end(), received.begin(), received.end());
        if (m_replyBuffer.size() > kReplyBufferBound) {
            m_replyBuffer.erase(m_replyBuffer.begin(),
                                m_replyBuffer.end() - static_cast<std::ptrdiff_t>(kReplyBufferBound));
        }
        if (n > 0 && m_hwndNotifyWnd.load() != 0) finding = examineReceived();
        if (finding != Finding::Nothing) {
            // The wait of the send ends with any finding; the buffer is emptied once the
            // owner has heard of it, below.
            m_armed = false;
            m_tickCount = 0;
        }
    }

    if (serial::TraceSink* traceWindow = m_traceWindow.load()) {
        for (const serial::TraceRecord& record : serial::cutIntoTraceRecords(received, m_traceSequence)) {
            traceWindow->AddRecord(record);
        }
    }

    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (finding == Finding::Nothing || notify == 0) return;
    switch (finding) {
    case Finding::Trigger:
        platform::debugTrace("Triggered !!\n");
        platform::sendMessage(notify, protocol::WM_LINE_TRIGGER, 0, 0);
        break;
    case Finding::Acknowledged: platform::sendMessage(notify, protocol::WM_LINE_FRAME, 0, 0); break;
    case Finding::Failed:
        platform::sendMessage(notify, protocol::WM_LINE_ERROR,
                              static_cast<platform::WParam>(protocol::LineError::Status), 0);
        break;
    case Finding::Nothing: break;
    }
    std::lock_guard lock(m_lock);
    m_replyBuffer.clear();
}

bool TriggerLine::onCreate() {
    prepareLine();
    {
        std::lock_guard lock(m_lock);
        m_armed = false;
        m_tickCount = 0;
    }
    m_timeout = 5;
    m_timerId = setTimer(kTimerId, kTimerPeriodMs);
    if (m_timerId == 0) {
        platform::debugTrace("SetTimer failed\n");
        return false;
    }
    return true;
}

void TriggerLine::onTimer(unsigned /*timerId*/) {
    // A gone port has been reported as such: a time-out would say the device is silent.
    if (IsGone()) return;
    platform::Handle notify = 0;
    {
        std::lock_guard lock(m_lock);
        if (!m_armed) return;
        if (++m_tickCount <= m_timeout.load() || m_noTimeout) return;
        m_armed = false;
        m_tickCount = 0;
        notify = m_hwndNotifyWnd.load();
        if (notify == 0) return;
        // Emptied before the owner hears of it: what the owner sends while handling the
        // time-out must not lose the start of its answer.
        m_replyBuffer.clear();
    }
    platform::sendMessage(notify, protocol::WM_LINE_ERROR, static_cast<platform::WParam>(protocol::LineError::Timeout),
                          0);
}

void TriggerLine::PortGone() {
    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (notify != 0) {
        platform::postMessage(notify, protocol::WM_LINE_LOST, 0,
                              reinterpret_cast<platform::LParam>(static_cast<serial::V24*>(this)));
    }
}

void TriggerLine::onDestroy() {
    // Ends the watch thread and closes the port, which drops DTR and RTS.
    TerminateThread();
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    platform::debugTraceF("%s::OnDestroy\n", m_className);
}

}  // namespace download

#include "Line.h"

#include <algorithm>
#include <array>

#include "LineMessages.h"
#include "serial/TraceRecord.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Debug.h"

namespace protocol {
namespace {

// Line -> itself, posted by a send on another thread: the time-out it armed is to be
// scheduled on the user-interface thread.
constexpr std::uint32_t WM_LINE_SCHEDULE = kWmUser + 107;

std::vector<Line*>& registry() {
    static std::vector<Line*> lines;
    return lines;
}

std::chrono::milliseconds now() { return platform::Application::current().clock().now(); }

}  // namespace

Line::Line(const char* windowName, const char* className, std::size_t bufferBound)
    : m_windowName(windowName), m_className(className), m_bufferBound(bufferBound) {}

Line::~Line() {
    // The watch thread calls CommEvent of this object: it must end before the members go.
    TerminateThread();
    std::erase(registry(), this);
}

const std::vector<Line*>& Line::openLines() { return registry(); }

bool Line::Create(platform::Handle parent) {
    if (exists() || !Open()) return false;
    platform::WindowParams params;
    params.text = m_windowName;
    params.parent = parent;
    params.visible = false;
    if (createWindow(params)) return true;
    TerminateThread();
    return false;
}

void Line::SetTimeout(std::chrono::milliseconds limit) { m_timeoutMs = limit.count(); }

void Line::SetNotifyWindow(platform::Handle window) { m_hwndNotifyWnd = window; }

void Line::SetTraceWindow(serial::TraceSink* traceWindow) { m_traceWindow = traceWindow; }

void Line::armForSend(bool noTimeout) {
    {
        std::lock_guard lock(m_lock);
        m_received.clear();
        m_noTimeout = noTimeout;
        m_deadline = now() + std::chrono::milliseconds(m_timeoutMs.load());
        m_armed = true;
    }
    if (noTimeout || !exists()) return;
    if (platform::Application::current().isUiThread()) {
        scheduleTimeout();
    } else {
        platform::postMessage(handle(), WM_LINE_SCHEDULE);
    }
}

void Line::clearReceived() {
    std::lock_guard lock(m_lock);
    m_received.clear();
}

void Line::scheduleTimeout() {
    std::chrono::milliseconds left{0};
    {
        std::lock_guard lock(m_lock);
        if (!m_armed || m_noTimeout) {
            left = std::chrono::milliseconds(-1);
        } else {
            left = std::max(m_deadline - now(), std::chrono::milliseconds(0));
        }
    }
    if (left.count() < 0) {
        killTimer(kTimerId);
        return;
    }
    if (setTimer(kTimerId, static_cast<unsigned>(left.count())) == 0) platform::debugTrace("SetTimer failed\n");
}

void Line::CommEvent() {
    std::array<std::uint8_t, kMaxTake> chunk{};
    const std::size_t n = TakeReceived(chunk);
    const std::span<const std::uint8_t> received(chunk.data(), n);

    std::size_t before = 0;
    Finding finding;
    {
        std::lock_guard lock(m_lock);
        before = m_received.size();
        m_received.insert(m_received.end(), received.begin(), received.end());
        if (m_received.size() > m_bufferBound) {
            m_received.erase(m_received.begin(), m_received.end() - static_cast<std::ptrdiff_t>(m_bufferBound));
        }
        if (n > 0 && m_hwndNotifyWnd.load() != 0) finding = examineReceived(before);
        if (finding.message != 0) m_armed = false;
    }

    if (serial::TraceSink* traceWindow = m_traceWindow.load()) {
        for (const serial::TraceRecord& record : serial::cutIntoTraceRecords(received, m_traceSequence))
            traceWindow->AddRecord(record);
    }

    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (notify == 0 || n == 0) return;
    this->received(before, notify);
    if (finding.message == 0) return;
    for (const std::string& line : finding.debugLines) platform::debugTrace(line);
    if (finding.posted) {
        platform::postMessage(notify, finding.message, finding.wParam, finding.lParam);
        return;
    }
    platform::sendMessage(notify, finding.message, finding.wParam, finding.lParam);
    clearReceived();
}

bool Line::onCreate() {
    prepareLine();
    {
        std::lock_guard lock(m_lock);
        m_armed = false;
    }
    m_timeoutMs = kDefaultTimeout.count();
    registry().push_back(this);
    return true;
}

void Line::onTimer(unsigned /*timerId*/) {
    // A gone port has been reported as such: a time-out would offer to retry on it.
    if (IsGone()) {
        killTimer(kTimerId);
        return;
    }
    platform::Handle notify = 0;
    {
        // One hold for the flag and the buffer: a reply completed by the watch thread in
        // between would be handed over as well as the time-out.
        std::lock_guard lock(m_lock);
        if (m_armed && !m_noTimeout && now() < m_deadline) {
            notify = 0;
        } else if (m_armed && !m_noTimeout) {
            m_armed = false;
            notify = m_hwndNotifyWnd.load();
            // Emptied before the owner hears of it: the owner typically sends the next
            // request while handling the time-out, and the start of that reply must not be
            // thrown away.
            if (notify != 0) {
                platform::debugTraceF("%s::OnTimer(): Timeout, set buffer size to zero\n", m_className);
                m_received.clear();
            }
        }
    }
    // Still waiting (the clock has not reached the deadline): the timer runs for the rest.
    if (notify == 0) {
        scheduleTimeout();
        return;
    }
    killTimer(kTimerId);
    platform::sendMessage(notify, WM_LINE_ERROR, static_cast<platform::WParam>(LineError::Timeout), 0);
}

platform::LResult Line::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message == WM_LINE_SCHEDULE) {
        scheduleTimeout();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

void Line::PortGone() {
    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (notify != 0) {
        platform::postMessage(notify, WM_LINE_LOST, 0, reinterpret_cast<platform::LParam>(static_cast<V24*>(this)));
    }
}

void Line::onDestroy() {
    platform::debugTraceF("%s::OnDestroy\n", m_className);
    std::erase(registry(), this);
    SetLines(false, false);
    // Ends the watch thread and closes the port.
    TerminateThread();
    killTimer(kTimerId);
    platform::debugTraceF("%s::OnDestroy finished\n", m_className);
}

void Line::postNcDestroy() {
    platform::debugTraceF("%s::PostNcDestroy\n", m_className);
    delete this;
}

}  // namespace protocol

#include "JB_V24.h"

#include <array>

#include "CheckV24Data.h"
#include "ControllerFrame.h"
#include "LineTraceTexts.h"
#include "platform/Application.h"
#include "platform/Debug.h"

namespace protocol {

JB_V24* g_currentLine = nullptr;

namespace {

void debugSink(std::string_view text) { platform::debugTrace(text); }

}  // namespace

JB_V24::JB_V24() = default;

JB_V24::~JB_V24() {
    // The watch thread calls CommEvent of this object: it must end before the members go.
    TerminateThread();
}

bool JB_V24::Create(platform::Handle parent) {
    if (exists() || !Open()) return false;
    platform::WindowParams params;
    params.text = "JB V24Wnd";
    params.parent = parent;
    params.visible = false;
    if (createWindow(params)) return true;
    TerminateThread();
    return false;
}

void JB_V24::SetTimeout(std::uint32_t ticks) { m_timeout = ticks; }

void JB_V24::SetNotifyWindow(platform::Handle window) { m_hwndNotifyWnd = window; }

void JB_V24::SetTraceWindow(serial::TraceSink* traceWindow) { m_traceWindow = traceWindow; }

void JB_V24::SetProgressStep(std::uint16_t step) {
    m_progressStep = step;
    m_progressCount = 0;
}

int JB_V24::SendMessage(std::span<const std::uint8_t> request) {
    const std::vector<std::uint8_t> frame = buildControllerFrame(request);
    {
        // The wait starts before the frame leaves: a reply that comes back while the
        // write is still returning must find the line waiting for it.
        std::lock_guard lock(m_lock);
        platform::debugTrace(trace::kSendClearsBuffer);
        m_frameBuffer.clear();
        m_tickCount = 0;
        m_awaitingReply = true;
    }
    const std::size_t written = WriteBlock(frame);
    if (written != frame.size()) {
        // Not an error of its own: the request ends in its timeout.
        platform::debugTraceF("JB_V24::SendMessage(): %zu of %zu bytes written\n", written, frame.size());
    }
    return static_cast<int>(written) - static_cast<int>(kFrameTrailerLength);
}

std::vector<std::uint8_t> JB_V24::CopyFrame() const {
    std::lock_guard lock(m_lock);
    return m_frameBuffer;
}

void JB_V24::CommEvent() {
    std::array<std::uint8_t, kMaxTake> chunk{};
    const std::size_t n = TakeReceived(chunk);
    const std::span<const std::uint8_t> received(chunk.data(), n);
    platform::debugTrace(trace::kChunkBegin);

    std::size_t old = 0;
    {
        std::lock_guard lock(m_lock);
        old = m_frameBuffer.size();
        m_frameBuffer.insert(m_frameBuffer.end(), received.begin(), received.end());
    }

    if (serial::TraceSink* traceWindow = m_traceWindow.load()) {
        for (const serial::TraceRecord& record : serial::cutIntoTraceRecords(received, m_traceSequence))
            traceWindow->AddRecord(record);
    }

    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (notify != 0 && n > 0) {
        const std::uint32_t step = m_progressStep.load();
        if (step != 0 && old / step > m_progressCount.load()) {
            platform::postMessage(notify, WM_LINE_PROGRESS, 0, static_cast<platform::LParam>(old));
            m_progressCount = old / step;
        }

        FrameCheck check;
        {
            std::lock_guard lock(m_lock);
            check = CheckV24Data(m_frameBuffer, debugSink);
            if (check.found || check.error != LineError::None) {
                m_awaitingReply = false;
                m_tickCount = 0;
            }
        }
        if (check.found) {
            platform::debugTrace(trace::kFrameFound);
            platform::debugTraceF(trace::kNowPostingFormat, static_cast<unsigned>(notify));
            platform::postMessage(notify, WM_LINE_FRAME, 0, frameBufferParam());
        } else if (check.error != LineError::None) {
            platform::debugTrace(trace::kFrameErrorFound);
            platform::sendMessage(notify, WM_LINE_ERROR, static_cast<platform::WParam>(check.error),
                                  frameBufferParam());
            std::lock_guard lock(m_lock);
            m_frameBuffer.clear();
        }
    }
    platform::debugTrace(trace::kChunkEnd);
}

bool JB_V24::onCreate() {
    // A pseudo-terminal has no modem lines and refuses; the line works without them.
    SetLines(false, true);
    {
        std::lock_guard lock(m_lock);
        m_awaitingReply = false;
        m_tickCount = 0;
    }
    m_timeout = 5;
    m_timerId = setTimer(kTimerId, kTimerPeriodMs);
    if (m_timerId == 0) {
        platform::debugTrace(trace::kSetTimerFailed);
        return false;
    }
    return true;
}

void JB_V24::onTimer(unsigned /*timerId*/) {
    // A gone port has been reported as such: a time-out would offer to retry on it.
    if (IsGone()) return;
    platform::Handle notify = 0;
    {
        // One hold for the flag and the buffer: a reply completed by the watch thread in
        // between would be handed over as well as the timeout.
        std::lock_guard lock(m_lock);
        if (!m_awaitingReply || ++m_tickCount <= m_timeout) return;
        m_awaitingReply = false;
        m_tickCount = 0;
        notify = m_hwndNotifyWnd.load();
        if (notify == 0) return;
        // Emptied before the owner hears of it: the owner typically sends the next request
        // while handling the error, and the start of that reply must not be thrown away.
        platform::debugTrace(trace::kTimeout);
        m_frameBuffer.clear();
    }
    platform::sendMessage(notify, WM_LINE_ERROR, static_cast<platform::WParam>(LineError::Timeout), 0);
}

void JB_V24::PortGone() {
    const platform::Handle notify = m_hwndNotifyWnd.load();
    if (notify != 0) {
        platform::postMessage(notify, WM_LINE_LOST, 0, reinterpret_cast<platform::LParam>(static_cast<V24*>(this)));
    }
}

void JB_V24::onDestroy() {
    platform::debugTrace(trace::kOnDestroy);
    // The line lowers its modem lines itself: whether closing the port drops them depends
    // on the driver's hang-up setting, which another program may have changed.
    SetLines(false, false);
    // Ends the watch thread and closes the port.
    TerminateThread();
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    platform::debugTrace(trace::kOnDestroyFinished);
}

void JB_V24::postNcDestroy() {
    platform::debugTrace(trace::kPostNcDestroy);
    if (g_currentLine == this) g_currentLine = nullptr;
    delete this;
}

}  // namespace protocol

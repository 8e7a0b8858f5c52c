#pragma once
// The line to the jukebox controller: a hidden child window of its function window and a
// serial port at once. It sends one request at a time as a checksummed frame, assembles
// the reply from the chunks the watch thread delivers, checks it, and tells the notify
// window by message:
//   WM_LINE_FRAME (posted)     a valid reply; lParam identifies the frame buffer. The
//                              receiver copies the frame at once with CopyFrame().
//   WM_LINE_ERROR (sent)       wParam LineError; lParam the frame buffer (checksum and
//                              status errors: CopyFrame() gives the bad frame while the
//                              message is handled) or 0 (timeout).
//   WM_LINE_PROGRESS (posted)  lParam: reply bytes received before the latest chunk, each
//                              time they reach the next multiple of the progress step.
//   WM_LINE_LOST (posted)      the port has gone; the request awaited gets no time-out.
// The line lives as long as its window: destroying the window closes the port and deletes
// the object. Create it on the heap only.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "LineMessages.h"
#include "serial/TraceSink.h"
#include "platform/Window.h"
#include "serial/V24.h"

namespace protocol {

class JB_V24 : public platform::Window, public serial::V24 {
public:
    JB_V24();
    ~JB_V24() override;

    // Opens the port (which tells the technician when it cannot) and creates the hidden
    // window "JB V24Wnd" under parent. False when the port cannot be opened, the window
    // exists already or its creation fails; the caller then deletes the line.
    bool Create(platform::Handle parent);

    // Timer ticks (seconds) allowed for a reply; 5 after creation.
    void SetTimeout(std::uint32_t ticks);
    // The window that receives the line's messages; 0 stops all messages.
    void SetNotifyWindow(platform::Handle window);
    // Receives a copy of every received byte as trace records; null for none.
    void SetTraceWindow(serial::TraceSink* traceWindow);
    // Received bytes per progress message (0: none); restarts the progress count.
    void SetProgressStep(std::uint16_t step);
    // Sends one request (address byte, command, payload) with its checksum and terminator
    // and starts waiting for the reply. The number of request bytes written (bytes on the
    // wire minus 5).
    int SendMessage(std::span<const std::uint8_t> request);

    // The frame buffer as it is now: the reply frame from index 0 after WM_LINE_FRAME.
    std::vector<std::uint8_t> CopyFrame() const;

    void CommEvent() override;

protected:
    bool onCreate() override;
    void onDestroy() override;
    void postNcDestroy() override;
    void onTimer(unsigned timerId) override;
    void PortGone() override;

private:
    static constexpr unsigned kTimerId = 1;
    static constexpr unsigned kTimerPeriodMs = 1000;
    static constexpr std::size_t kMaxTake = 512;

    platform::LParam frameBufferParam() const { return reinterpret_cast<platform::LParam>(&m_frameBuffer); }

    std::atomic<serial::TraceSink*> m_traceWindow{nullptr};
    std::atomic<platform::Handle> m_hwndNotifyWnd{0};
    std::uint32_t m_traceSequence = 0;  // watch thread only
    unsigned m_timerId = 0;
    std::uint32_t m_timeout = 5;  // user-interface thread only
    std::atomic<std::uint32_t> m_progressStep{0};
    std::atomic<std::size_t> m_progressCount{0};

    // Guards the frame buffer, the awaiting-reply flag and the tick count. Never held
    // while a message is sent.
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_frameBuffer;
    bool m_awaitingReply = false;
    std::uint32_t m_tickCount = 0;
};

// The controller line of the running function window, or null. Set by the function window
// right after constructing its line; cleared by the line when its window is gone.
// User-interface thread only.
extern JB_V24* g_currentLine;

}  // namespace protocol

#pragma once
// What the download line and the PV line share: a hidden child window (for its one-second
// timer) and a serial port at once, that watches the received bytes for a trigger text
// marking the next stage of a boot loader's dialogue, arms a time-out with each raw send,
// and feeds the trace window. How received bytes are searched and what they mean besides
// the trigger is each line's own (examineReceived).
//
// Notifications go to the notify window synchronously (the sender waits until they are
// handled): WM_LINE_TRIGGER when the trigger was found, WM_LINE_ERROR with wParam 3
// (time-out) when no byte ended the wait of an armed send within the time-out, and what
// the derived line adds (WM_LINE_FRAME for an acknowledgement, WM_LINE_ERROR with
// wParam 2 for a failure the device reported). The owner may change the trigger or send again while handling
// them. When the port goes, WM_LINE_LOST is posted once (lParam the port) and no time-out
// follows.
//
// Threads: CommEvent runs on the port's watch thread; the timer, the setters and the
// sends on the user-interface thread (the PV line's sends on its send thread). The reply
// buffer, the trigger and the armed state are guarded by one lock that is never held
// while a notification is sent. The line lives as long as its window: destroying the
// window closes the port and deletes the object. Create it on the heap only.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Window.h"
#include "serial/V24.h"

namespace serial {
class TraceSink;
}

namespace download {

class TriggerLine : public platform::Window, public serial::V24 {
public:
    // Opens the port (which tells the technician when it cannot) and creates the hidden
    // window under parent. False when the port cannot be opened, the window exists
    // already or its creation fails; the caller then deletes the line.
    bool Create(platform::Handle parent);

    // Timer ticks (seconds) allowed after a raw send; 5 after creation.
    void SetTimeout(std::uint32_t ticks);
    // The window that receives the notifications; 0 stops them all.
    void SetNotifyWindow(platform::Handle window);
    // Receives a copy of every received byte as trace records; null for none.
    void SetTraceWindow(serial::TraceSink* traceWindow);
    // The text watched for; empty switches the watch off. Returns the text's length.
    std::size_t SetTrigger(std::string_view text);

    void CommEvent() override;

protected:
    // What the received bytes mean, decided under the lock with the reply buffer as it is.
    enum class Finding {
        Nothing,       // keep the bytes and wait for more
        Trigger,       // the trigger is in the buffer
        Acknowledged,  // the device answered an armed send (download line only)
        Failed,        // the device reported a failure (PV line only)
    };

    // windowName: the hidden window's name; className: how the debug trace names the line.
    TriggerLine(const char* windowName, const char* className);
    ~TriggerLine();

    // Under the lock: what the reply buffer holds now.
    virtual Finding examineReceived() = 0;
    // Window creation: the port's settings and modem lines of this line.
    virtual void prepareLine() = 0;

    // Clears the reply buffer and arms the time-out (before the bytes leave, so an answer
    // that comes back while the write returns finds the line waiting for it).
    void armForSend(bool noTimeout);

    bool onCreate() override;
    void onDestroy() override;
    void onTimer(unsigned timerId) override;
    void PortGone() override;

    // Guarded by m_lock.
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_replyBuffer;
    std::vector<std::uint8_t> m_trigger;
    bool m_armed = false;
    bool m_noTimeout = false;

private:
    static constexpr unsigned kTimerId = 1;
    static constexpr unsigned kTimerPeriodMs = 1000;
    static constexpr std::size_t kMaxTake = 512;
    // Bytes kept for a later finding: as many as the serial driver holds, far more than any
    // trigger, so a device that talks on and on without one neither grows the tool's
    // memory nor makes each receipt search more.
    static constexpr std::size_t kReplyBufferBound = 4096;

    const char* m_windowName;
    const char* m_className;
    std::atomic<serial::TraceSink*> m_traceWindow{nullptr};
    std::atomic<platform::Handle> m_hwndNotifyWnd{0};
    std::uint32_t m_traceSequence = 0;  // watch thread only
    unsigned m_timerId = 0;
    std::uint32_t m_tickCount = 0;  // guarded by m_lock
    std::atomic<std::uint32_t> m_timeout{5};
};

}  // namespace download

#pragma once
// What every line shares (the controller line, the download line, the PV line): a hidden
// child window of its function window and a serial port at once. It opens the port and
// hands received chunks from the watch thread to what the line kind makes of them, keeps
// the bytes received in a bounded reply buffer, arms a reply time-out with each send,
// feeds the trace window, tells its notify window by message, and lowers DTR and RTS
// itself when it closes (whether closing the port drops them depends on the driver's
// hang-up setting, which another program may have changed).
//
// The reply time-out counts from the send: the owner hears of it exactly its limit after
// the send that armed it (on the manual clock of the tests too), not on the ticks of a
// free-running timer. When the port goes, WM_LINE_LOST is posted once (lParam the port)
// and no time-out follows.
//
// Threads: CommEvent runs on the port's watch thread; the timer, the setters and the
// sends on the user-interface thread (a send without a time-out may come from another
// thread, as the PV line's send thread does). The reply buffer and the armed state are
// guarded by one lock that is never held while the owner is told. The line lives as long
// as its window: destroying the window closes the port and deletes the object. Create it
// on the heap only.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "TraceSink.h"
#include "platform/Window.h"
#include "serial/V24.h"

namespace protocol {

class Line : public platform::Window, public serial::V24 {
public:
    // Opens the port (which tells the technician when it cannot) and creates the hidden
    // window under parent. False when the port cannot be opened, the window exists
    // already or its creation fails; the caller then deletes the line.
    bool Create(platform::Handle parent);

    // How long a reply may take after its send; 5 s after creation.
    void SetTimeout(std::chrono::milliseconds limit);
    // The window that receives the line's messages; 0 stops all messages.
    void SetNotifyWindow(platform::Handle window);
    // Receives a copy of every received byte as trace records; null for none.
    void SetTraceWindow(TraceSink* traceWindow);

    void CommEvent() override;

    // The lines open now, oldest first (for whoever must find a line it did not open: the
    // command line's runner, tests). User-interface thread.
    static const std::vector<Line*>& openLines();
    // The line opened last of those open now, or null.
    static Line* newestOpen() { return openLines().empty() ? nullptr : openLines().back(); }

    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

protected:
    // What the line tells its owner about the bytes received: a message, sent (the watch
    // thread waits until it is handled, and the reply buffer is emptied afterwards) or
    // posted (the buffer stays for the owner to copy).
    struct Finding {
        std::uint32_t message = 0;  // 0: nothing to tell, keep the bytes and wait for more
        platform::WParam wParam = 0;
        platform::LParam lParam = 0;
        bool posted = false;
        std::vector<std::string> debugLines;  // written to the debug trace before the owner is told
    };

    // windowName: the hidden window's name; className: how the debug trace names the line;
    // bufferBound: the received bytes kept at most while nothing is found.
    Line(const char* windowName, const char* className, std::size_t bufferBound);
    ~Line();

    // Under the lock, after received bytes were appended (with a notify window set): what
    // the reply buffer holds now. `before` is the buffer's size before the append. Any
    // finding ends the wait of the armed send.
    virtual Finding examineReceived(std::size_t before) = 0;
    // Watch thread, without the lock, after tracing and before the finding is told: the
    // buffer held `before` bytes ahead of the latest chunk.
    virtual void received(std::size_t /*before*/, platform::Handle /*notify*/) {}
    // Window creation: the port's settings and modem lines of this line kind.
    virtual void prepareLine() = 0;

    // Empties the reply buffer and arms the reply time-out (none when noTimeout), before
    // the bytes leave, so an answer that comes back while the write returns finds the
    // line waiting for it.
    void armForSend(bool noTimeout = false);
    // Empties the reply buffer.
    void clearReceived();
    platform::Handle notifyWindow() const { return m_hwndNotifyWnd.load(); }

    bool onCreate() override;
    void onDestroy() override;
    void postNcDestroy() override;
    void onTimer(unsigned timerId) override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
    void PortGone() override;

    // Guarded by m_lock.
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_received;
    bool m_armed = false;

private:
    static constexpr unsigned kTimerId = 1;
    static constexpr std::size_t kMaxTake = 512;

    // User-interface thread: the timer fires when the armed send's time is up.
    void scheduleTimeout();

    const char* m_windowName;
    const char* m_className;
    const std::size_t m_bufferBound;
    std::atomic<TraceSink*> m_traceWindow{nullptr};
    std::atomic<platform::Handle> m_hwndNotifyWnd{0};
    std::uint32_t m_traceSequence = 0;  // watch thread only
    std::atomic<std::int64_t> m_timeoutMs{kDefaultTimeout.count()};
    bool m_noTimeout = false;                 // guarded by m_lock
    std::chrono::milliseconds m_deadline{0};  // guarded by m_lock
};

// Opens a line of kind L as a hidden child of `owner`, with its reply time-out, `owner` as
// the receiver of its messages and `trace` fed with what it receives (null for none); null,
// with nothing left behind, when the port cannot be opened (the technician was told).
template <class L>
L* openLine(platform::Handle owner, std::chrono::milliseconds timeout, TraceSink* trace) {
    auto* line = new L;
    if (!line->Create(owner)) {
        delete line;
        return nullptr;
    }
    line->SetTimeout(timeout);
    line->SetNotifyWindow(owner);
    line->SetTraceWindow(trace);
    return line;
}

}  // namespace protocol

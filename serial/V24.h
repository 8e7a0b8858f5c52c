#pragma once
// The serial port of the program: opens the COM port the profile names, configures it for
// 9600 baud 8N1, writes blocks, drives DTR and RTS, and runs a watch thread that reads
// received bytes in chunks of at most 80 and hands each chunk to the owner through
// CommEvent(). It knows nothing of frames or commands; the line windows derive from it.
//
// Threads: Open, WriteBlock, SetLines and TerminateThread belong to the user-interface
// thread; the receive buffer, TakeReceived and CommEvent to the watch thread.
//
// A derived class must call TerminateThread() in its own destructor (or earlier): the
// watch thread calls the derived CommEvent() until TerminateThread() has returned.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/comm/CommPort.h"

namespace serial {

class CV24WatchThread;

class V24 {
public:
    V24();
    V24(const V24&) = delete;
    V24& operator=(const V24&) = delete;

    // Reads the COM number and the show-errors setting from the profile, opens and
    // configures the port and starts the watch thread. When the port cannot be opened the
    // technician gets a message box saying which device and why; false then.
    bool Open();
    // Writes the block, waiting at most the write time-out; the count written. A short
    // write shows the port's error bits when errors are to be shown.
    std::size_t WriteBlock(std::span<const std::uint8_t> data);
    // DTR first; RTS only when DTR succeeded. True when both succeeded (a pseudo-terminal
    // has no modem lines and refuses). Raising DTR on a port that carries no modem lines
    // (tcp://) tells the technician so in a box: the function needs them.
    bool SetLines(bool dtr, bool rts);
    // XON/XOFF flow control of what the program sends: while on, an XOFF from the device
    // holds WriteBlock (within its time-out) until XON, and neither character reaches the
    // receive buffer. The port layer watches for them itself, so it holds on adapters
    // whose drivers ignore flow control. Input is never flow-controlled. False when the
    // port refuses the setting.
    bool SetOutputFlowControl(bool on);
    // Watch thread (from CommEvent): moves up to out.size() received bytes from the front
    // of the receive buffer into out; the count moved.
    std::size_t TakeReceived(std::span<std::uint8_t> out);
    // Stops the watch thread (dispatching messages while it waits, since the thread may
    // be blocked sending to this thread), purges and closes the port. Safe to call when
    // the port was never opened or is already closed.
    void TerminateThread();

    // Watch thread: received bytes have been added to the receive buffer.
    virtual void CommEvent() = 0;

    bool IsOpen() const { return m_connected.load(); }
    // True once the watch thread has seen the port's device go away (unplugged, deleted).
    bool IsGone() const { return m_gone.load(); }
    // Tells the technician that the port has gone, naming its device, in a box under
    // `owner`. The function that owns the line shows it once, when it ends for it.
    void TellGone(platform::Handle owner) const;
    bool ShowsErrors() const { return m_showErrors; }
    // The port name opened (device path or scheme name); empty before Open.
    const std::string& PortName() const { return m_portName; }

    static constexpr std::size_t kChunkSize = 80;
    static constexpr std::chrono::milliseconds kWriteTimeout{1000};
    static constexpr std::chrono::milliseconds kWaitBound{1000};

protected:
    // Not virtual: a line is deleted as itself, never through its port.
    ~V24();

    // Watch thread, once: the port's device has gone (IsGone() is true already). Nothing
    // will be received any more and writes fail; the line tells its owner.
    virtual void PortGone() {}

private:
    friend class CV24WatchThread;

    // Watch thread: takes the line error bits (showing them when wanted), then reads at
    // most out.size() of the bytes already waiting.
    std::size_t ReadBlock(std::span<std::uint8_t> out);
    void AppendReceived(std::span<const std::uint8_t> bytes);
    // Watch thread: the device went away while the port was open; marks the port gone and
    // lets the line tell its owner.
    void ReportGone();
    // The port-open box: the general text, then the reason under it.
    static void ShowOpenFailure(const std::string& reason);
    void ShowLineErrors(std::uint32_t errors) const;

    std::unique_ptr<platform::comm::CommPort> m_port;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_gone{false};
    bool m_showErrors = true;
    std::unique_ptr<CV24WatchThread> m_watchThread;
    std::vector<std::uint8_t> m_receiveBuffer;
    std::string m_portName;
};

}  // namespace serial

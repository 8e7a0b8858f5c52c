#pragma once
// One end of a serial line: what the serial port class needs and no more.
// Backends: TermiosPort (real devices and pseudo-terminals), SocketPort (a port on the
// network: RFC 2217 or raw TCP) and VirtualWireEnd (the in-process virtual wire). Open
// one by name with openPort (PortOpener.h).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Result.h"

namespace platform::comm {

// Line error bits as the driver reports them (read and cleared by takeErrors).
enum LineErrorBits : std::uint32_t {
    kErrorRxOver = 0x0001,   // input queue overflow
    kErrorOverrun = 0x0002,  // character lost in the receiver
    kErrorParity = 0x0004,
    kErrorFrame = 0x0008,
    kErrorBreak = 0x0010,
};

// Flow-control characters of XON/XOFF output flow control.
inline constexpr std::uint8_t kXoff = 0x13;
inline constexpr std::uint8_t kXon = 0x11;

struct LineSettings {
    unsigned baud = 9600;
    unsigned dataBits = 8;  // 5 to 8
    char parity = 'N';      // 'N', 'E' or 'O'
    unsigned stopBits = 1;  // 1 or 2
    // Pause our writes on XOFF (0x13), resume on XON (0x11). While on, these two
    // characters are flow commands and are not delivered as received data.
    bool xonXoffOutput = false;
};

// Why configure() refuses settings that a port cannot take at all.
inline constexpr const char* kImpossibleSettings = "these line settings are not possible on this port";

// What a device at one end can see of the far end's side of the line: the far end's
// modem-control outputs and whether its output obeys XON/XOFF. Parts this port cannot
// see are empty.
struct FarEndLines {
    std::optional<bool> dtr{};
    std::optional<bool> rts{};
    std::optional<bool> xonXoffOutput{};
};

enum class WaitResult {
    Received,  // bytes are waiting
    TimedOut,  // the bound passed without a byte
    Woken,     // wake() was called, or the far end's lines changed (see farEndLines)
    // The device vanished (adapter unplugged, peer closed). The first wait that notices
    // returns Gone at once. Every later wait also returns Gone, but only after its bound
    // has passed or wake() was called, so a caller that loops on waitReceive never spins.
    Gone,
};

class CommPort {
public:
    virtual ~CommPort() = default;
    CommPort() = default;
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    // Applies baud rate, framing and flow control; raw, binary, no echo, parity check.
    // Fails, saying why, when the settings are not possible on this port (nothing changes
    // then) or the device refuses them.
    virtual platform::Result<void> configure(const LineSettings& settings) = 0;
    // Modem-control outputs. False when the device refuses (a pseudo-terminal does).
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;

    // Waits until at least one received byte is waiting, the bound passes, or wake().
    virtual WaitResult waitReceive(std::chrono::milliseconds bound) = 0;
    // Ends a waitReceive in progress (or the next one) at once. Any thread.
    virtual void wake() = 0;

    virtual std::size_t bytesWaiting() = 0;
    // Takes at most out.size() bytes that are already waiting; never blocks.
    virtual std::size_t read(std::span<std::uint8_t> out) = 0;
    // Writes the block; gives up after the total time-out and returns the count written.
    // While the peer holds our output with XOFF, the write waits (within the time-out).
    virtual std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) = 0;
    std::size_t write(std::span<const std::uint8_t> data) { return write(data, kDefaultWriteTimeout); }
    static constexpr std::chrono::milliseconds kDefaultWriteTimeout{1000};
    // Discards bytes waiting in both directions.
    virtual void purge() = 0;
    // Returns the LineErrorBits seen since the last call and clears them.
    virtual std::uint32_t takeErrors() = 0;

    // What this end sees of the far end's lines; nothing by default. On a port that
    // announces changes, a change after this call ends a waitReceive with Woken.
    virtual FarEndLines farEndLines() { return {}; }
};

}  // namespace platform::comm

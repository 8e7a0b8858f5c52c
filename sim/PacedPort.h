#pragma once
// The device end of a line paced like a real serial line, in front of a pseudo-terminal
// (which passes bytes at once): each direction is a wire of its own that carries one
// character per character time. What the tool wrote becomes readable here as its bytes
// arrive over the wire, one after the other; what the devices write goes into their
// transmitter and leaves from there byte by byte, while the devices go on listening.
//
// The character time is asked for at each byte (the speed and framing the tool set, or a
// fixed speed; CharacterTime.h). The transmitter's bytes are handed on whenever the port
// is used: a caller that waits in waitReceive is woken when the next one is due, as the
// line server always is.
//
// An observer may be told of every stretch of bytes on either wire, with when its first
// byte went onto the wire and when its last one had arrived; the benches measure the
// turns of a dialogue with it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/comm/CommPort.h"
#include "sim/PtyPort.h"

namespace sim {

class PacedPort final : public platform::comm::CommPort {
public:
    using Clock = std::chrono::steady_clock;
    // One character's time on the line; zero delivers at once.
    using CharacterTime = std::function<std::chrono::nanoseconds()>;

    enum class Direction { ToDevice, ToTool };
    struct Stretch {
        Direction direction;
        std::size_t bytes;
        Clock::time_point handedOver;  // written by the tool (to the device) or the devices (to the tool)
        Clock::time_point start;       // the first byte went onto the wire: later while the wire was busy
        Clock::time_point end;         // the last byte had arrived
    };
    using Observer = std::function<void(const Stretch&)>;

    PacedPort(PtyPort& inner, CharacterTime characterTime, Observer observer = {});

    platform::Result<void> configure(const platform::comm::LineSettings& settings) override {
        return inner_.configure(settings);
    }
    bool setDtr(bool on) override { return inner_.setDtr(on); }
    bool setRts(bool on) override { return inner_.setRts(on); }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override { inner_.wake(); }
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    // Hands the bytes to the transmitter and returns at once: they all count as written.
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    using CommPort::write;
    // Discards what arrived and what is still on either wire.
    void purge() override;
    std::uint32_t takeErrors() override { return inner_.takeErrors(); }
    platform::comm::FarEndLines farEndLines() override { return inner_.farEndLines(); }

private:
    struct OnWire {
        std::uint8_t byte;
        Clock::time_point at;  // arrives (to the device) or is handed on (to the tool)
    };

    // Moves the tool's bytes onto the wire towards the device, each with its arrival.
    void pullLocked(Clock::time_point now);
    // Puts bytes on the wire of one direction, each arriving a character time after the
    // one before it (or after now, when the wire is idle), and tells the observer.
    void putOnWireLocked(Direction direction, std::span<const std::uint8_t> bytes, Clock::time_point now);
    // Hands on the transmitter's bytes whose time has come.
    void sendDueLocked(Clock::time_point now);
    Clock::time_point nextEventLocked(Clock::time_point deadline) const;
    Clock::duration characterTimeNow() const;

    PtyPort& inner_;
    const CharacterTime characterTime_;
    const Observer observer_;
    std::mutex mutex_;  // the server thread and a test's or a bench's thread may both ask
    std::deque<OnWire> toDevice_;
    std::deque<OnWire> toTool_;
    Clock::time_point toDeviceFree_{};  // when the wire towards the device is free again
    Clock::time_point toToolFree_{};
};

// The character time of a pseudo-terminal's line: at `baud` (none: the speed the tool
// set) and the framing the tool set; none at all for 0 baud.
PacedPort::CharacterTime lineCharacterTime(PtyPort& pty, std::optional<unsigned> baud);

}  // namespace sim

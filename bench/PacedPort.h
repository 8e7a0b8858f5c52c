#pragma once
// A comm port at the pace of a real serial line: wraps another port (the simulator's end
// of a pseudo-terminal, which moves bytes at memory speed) so that every byte takes the
// time it takes on the wire, in both directions. Received bytes become readable one after
// the other at their arrival time; written bytes leave one at a time at the same pace.
// For one user (the line server's thread); wake() may come from any thread.

#include <chrono>
#include <deque>

#include "platform/comm/CommPort.h"

namespace bench {

class PacedPort final : public platform::comm::CommPort {
public:
    using Clock = std::chrono::steady_clock;

    PacedPort(platform::comm::CommPort& inner, Clock::duration byteTime);

    platform::Result<void> configure(const platform::comm::LineSettings& settings) override;
    bool setDtr(bool on) override { return inner_.setDtr(on); }
    bool setRts(bool on) override { return inner_.setRts(on); }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override { inner_.wake(); }
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    void purge() override;
    std::uint32_t takeErrors() override { return inner_.takeErrors(); }
    platform::comm::FarEndLines farEndLines() override { return inner_.farEndLines(); }

private:
    struct PacedByte {
        Clock::time_point arrivesAt;
        std::uint8_t value;
    };

    // Takes what the inner port has received and gives each byte its arrival time.
    void takeIn();
    std::size_t arrived(Clock::time_point now) const;

    platform::comm::CommPort& inner_;
    const Clock::duration byteTime_;
    std::deque<PacedByte> pending_;
    Clock::time_point lastArrival_{};
    Clock::time_point nextSend_{};
};

}  // namespace bench

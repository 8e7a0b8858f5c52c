#pragma once
// The device end of a pseudo-terminal paced like a real line at 9600 baud 8N1 (ten bits
// a byte, 1.0417 ms): what the tool wrote becomes readable no faster than it would
// arrive over the wire, and what the device writes leaves byte by byte at that rate.
// A pseudo-terminal itself passes bytes at once.

#include <chrono>
#include <deque>

#include "platform/comm/CommPort.h"

namespace bench {

class PacedPort final : public platform::comm::CommPort {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);

    explicit PacedPort(platform::comm::CommPort& inner) : inner_(inner) {}

    platform::Result<void> configure(const platform::comm::LineSettings& settings) override {
        return inner_.configure(settings);
    }
    bool setDtr(bool on) override { return inner_.setDtr(on); }
    bool setRts(bool on) override { return inner_.setRts(on); }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override { inner_.wake(); }
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    void purge() override { inner_.purge(); }
    std::uint32_t takeErrors() override { return inner_.takeErrors(); }

private:
    struct Arriving {
        std::uint8_t byte;
        Clock::time_point at;
    };

    // Moves what the terminal holds into the queue, each byte with its arrival time.
    void pull();

    platform::comm::CommPort& inner_;
    std::deque<Arriving> arriving_;
    Clock::time_point lastArrival_{};
    Clock::time_point lastDeparture_{};
};

}  // namespace bench

#pragma once
// A comm port for tests of the line server: the test delivers the bytes "received", and
// every write is recorded separately with its time, so chunks and pauses can be seen.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/comm/CommPort.h"

namespace sim::test {

class ScriptedPort : public platform::comm::CommPort {
public:
    using Clock = std::chrono::steady_clock;
    struct Write {
        Clock::time_point at;
        std::vector<std::uint8_t> bytes;
    };

    // Test side.
    void deliver(const std::vector<std::uint8_t>& bytes);
    void vanish();  // the device is gone: waits report Gone from now on
    // Waits until at least `count` bytes were written in all; false when the bound passed.
    bool waitForWritten(std::size_t count, std::chrono::milliseconds bound);
    std::vector<Write> writes();
    std::vector<std::uint8_t> written();
    int waitsWoken();

    // Port side.
    platform::Result<void> configure(const platform::comm::LineSettings&) override { return {}; }
    bool setDtr(bool) override { return false; }
    bool setRts(bool) override { return false; }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override;
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    void purge() override;
    std::uint32_t takeErrors() override { return 0; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::uint8_t> inbound_;
    std::vector<Write> writes_;
    std::size_t writtenCount_ = 0;
    bool wakePending_ = false;
    bool gone_ = false;
    int woken_ = 0;
};

}  // namespace sim::test

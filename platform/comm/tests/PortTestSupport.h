#pragma once
// Small helpers the port tests share.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/comm/CommPort.h"

namespace platform::comm::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::chrono::seconds kGenerous{10};

// 0, 1, 2, ... wrapping at 256.
Bytes sequence(std::size_t count);

// Waits for and reads bytes in pieces of at most 80 until count came or kGenerous passed.
Bytes readAll(CommPort& port, std::size_t count);

// Processor time the calling thread has used.
std::chrono::nanoseconds threadCpuTime();

// A child process that opens `device` (when given) and waits until it is ended; it does
// not keep `notItsOwn` (a test's master side of a terminal) open.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& device, int notItsOwn = -1);
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Kills the child and waits for it.
    void end();
    int pid() const { return pid_; }

private:
    int pid_ = -1;
};

// How a wait of `port` (up to a minute) on another thread ends once `action` has run on
// this one; none when it had not ended kGenerous later.
std::optional<WaitResult> waitEndedBy(CommPort& port, const std::function<void()>& action);

// After a device has gone: three bounded waits each say Gone after their bound, without
// burning the processor meanwhile.
void expectGoneWaitsDoNotSpin(CommPort& port);

}  // namespace platform::comm::test

#pragma once
// A serial device or pseudo-terminal through termios.
//
// Opened non-blocking and held exclusively (flock plus TIOCEXCL), so a second opener,
// in this program or another, is refused. Received bytes go through a ReceiveFilter
// into a queue of our own: parity marks and XON/XOFF never reach the caller as data,
// and bytesWaiting counts data only. The queue holds at most kReceiveQueueSize bytes, as
// the serial driver's input queue does: while it is full, further bytes stay with the
// driver (a pseudo-terminal then holds its writer back; a serial port's driver counts
// what it has to drop, which takeErrors reports as kErrorRxOver), so a device that
// streams without pause cannot grow the program's memory. Threads: one thread waits and reads while another
// writes; the receive state is guarded by one lock, never held while blocking.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

#include "CommPort.h"
#include "OpenResult.h"
#include "PortWaiter.h"
#include "ReceiveFilter.h"
#include "SerialLockFile.h"

namespace platform::comm {

// Opening refuses a device that another program has open or holds the lock file of, and
// names that program; the port keeps the device's lock file while it is open. The cheap
// answers come first (the exclusive open, the lock file); the look through /proc for a
// program that keeps no lock at all comes last.
class TermiosPort final : public CommPort {
public:
    // Opens the device at path and configures it for LineSettings{} (9600 8N1). The
    // device's lock file is kept in `lockFolder`.
    static OpenResult open(const std::string& path, const std::filesystem::path& lockFolder = SerialLockFile::kFolder);
    static constexpr std::size_t kReceiveQueueSize = 4096;
    ~TermiosPort() override;

    platform::Result<void> configure(const LineSettings& settings) override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override;
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    using CommPort::write;
    void purge() override;
    std::uint32_t takeErrors() override;

private:
    struct ErrorCounts {
        int frame = 0;
        int parity = 0;
        int overrun = 0;
        int bufferOverrun = 0;
        int breaks = 0;
    };

    TermiosPort(int fd, int wakeFd, SerialLockFile lock);

    bool setModemLine(int line, bool on);
    // Moves what the driver holds through the filter into received_. Caller holds
    // receiveMutex_. hangUpSeen: poll reported POLLHUP/POLLERR, so an empty read means
    // the device is gone. Marks the port gone on hang-up or a read error.
    void pullLocked(bool hangUpSeen);
    bool readErrorCounts(ErrorCounts& counts) const;
    // Paces XON/XOFF writes: how many more bytes may go into the driver now.
    std::size_t flowControlledChunk(std::size_t wanted, unsigned baud, std::chrono::milliseconds& waitFor) const;

    const int fd_;
    PortWaiter waiter_;
    SerialLockFile lock_;  // the lock file terminal programs honour, while the port is open

    std::mutex receiveMutex_;
    std::deque<std::uint8_t> received_;
    ReceiveFilter filter_;
    LineSettings settings_;
    bool errorCountsSupported_ = false;
    ErrorCounts lastCounts_;
};

}  // namespace platform::comm

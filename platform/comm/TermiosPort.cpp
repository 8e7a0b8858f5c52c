#include "TermiosPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "DeviceUsers.h"
#include "ReceiveQueue.h"
#include "TermiosLineSettings.h"

namespace platform::comm {

namespace {

using Clock = std::chrono::steady_clock;

// With XON/XOFF on, at most this many bytes sit in the driver's output queue, so the
// device's XOFF stops us within a few characters even where the driver would happily
// buffer kilobytes.
constexpr int kFlowQueueLimit = 16;

constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

bool vanished(int error) { return error == EIO || error == ENXIO || error == ENODEV || error == EBADF; }

// Why the device cannot be opened; a device in use names the programs that have it open.
OpenError openError(const std::string& path, int error) {
    if (error == EBUSY || error == EWOULDBLOCK) {
        if (const auto users = otherUsersOf(path); !users.empty()) {
            return {OpenErrorKind::InUse, "device " + path + " is in use by " + describe(users), describe(users)};
        }
    }
    return openErrorForErrno(path, error);
}

}  // namespace

OpenResult TermiosPort::open(const std::string& path, const std::filesystem::path& lockFolder) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return platform::failure(openError(path, errno));
    }
    auto fail = [&](int error) {
        ::close(fd);
        return platform::failure(openError(path, error));
    };
    if (!::isatty(fd)) {
        return fail(ENOTTY);
    }
    // flock catches a second opener even for root, whom TIOCEXCL does not stop.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return fail(errno == EWOULDBLOCK ? EBUSY : errno);
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        return fail(errno);
    }
    auto lock = SerialLockFile::take(path, lockFolder);
    if (!lock) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        const LockRefusal& refusal = lock.error();
        if (!refusal.holder) {
            return openFailure(OpenErrorKind::InUse, "device " + path + " cannot be locked: " + refusal.problem);
        }
        const std::string holder = describe({*refusal.holder}) + ", which holds its lock file " +
                                   SerialLockFile::fileFor(path, lockFolder).string();
        return platform::failure(OpenError{OpenErrorKind::InUse, "device " + path + " is in use by " + holder, holder});
    }
    // Programs that keep no lock (a terminal program, a cat) would take the replies.
    if (const auto users = otherUsersOf(path); !users.empty()) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return platform::failure(
            OpenError{OpenErrorKind::InUse, "device " + path + " is in use by " + describe(users), describe(users)});
    }
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        const int error = errno;
        ::ioctl(fd, TIOCNXCL);
        return fail(error);
    }
    std::unique_ptr<TermiosPort> port(new TermiosPort(fd, wakeFd, std::move(*lock)));
    if (const auto configured = port->configure(LineSettings{}); !configured) {
        return openFailure(OpenErrorKind::Failed,
                           "cannot set 9600 baud 8N1 on device " + path + ": " + configured.error());
    }
    return port;
}

TermiosPort::TermiosPort(int fd, int wakeFd, SerialLockFile lock) : fd_(fd), waiter_(wakeFd), lock_(std::move(lock)) {
    errorCountsSupported_ = readErrorCounts(lastCounts_);
}

TermiosPort::~TermiosPort() {
    // A pseudo-terminal keeps its exclusive flag while its master is open; clear it so
    // the next line can open the port again.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    ::close(waiter_.wakeFd());
}

platform::Result<void> TermiosPort::configure(const LineSettings& settings) {
    termios attributes{};
    if (::tcgetattr(fd_, &attributes) != 0) {
        return platform::failure(std::string(std::strerror(errno)));
    }
    if (!applyLineSettings(settings, attributes)) {
        return platform::failure(kImpossibleSettings);
    }
    if (::tcsetattr(fd_, TCSANOW, &attributes) != 0) {
        return platform::failure(std::string(std::strerror(errno)));
    }
    std::lock_guard lock(receiveMutex_);
    settings_ = settings;
    filter_.setFlowControl(settings.xonXoffOutput);
    return {};
}

bool TermiosPort::setModemLine(int line, bool on) {
    int bits = line;
    return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

bool TermiosPort::setDtr(bool on) { return setModemLine(TIOCM_DTR, on); }

bool TermiosPort::setRts(bool on) { return setModemLine(TIOCM_RTS, on); }

void TermiosPort::pullLocked(bool hangUpSeen) {
    if (waiter_.gone()) {
        return;
    }
    std::array<std::uint8_t, 512> buffer{};
    bool gotAny = false;
    for (;;) {
        // The filter never delivers more bytes than it is fed, so reading no more than
        // the room left keeps the queue within its size. A full queue leaves the rest
        // with the driver until the reader has taken some.
        const std::size_t room = kReceiveQueueSize - std::min(kReceiveQueueSize, received_.size());
        if (room == 0) {
            return;
        }
        const ssize_t n = ::read(fd_, buffer.data(), std::min(room, buffer.size()));
        if (n > 0) {
            filter_.feed(std::span(buffer.data(), static_cast<std::size_t>(n)), received_);
            gotAny = true;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            if (hangUpSeen && !gotAny) {
                waiter_.markGone();
            }
            return;
        }
        // End of file (a hung-up terminal reads as 0) or a read error.
        waiter_.markGone();
        return;
    }
}

WaitResult TermiosPort::waitReceive(std::chrono::milliseconds bound) {
    return waiter_.wait(
        fd_, bound,
        [this]() -> std::optional<WaitResult> {
            std::lock_guard lock(receiveMutex_);
            if (!received_.empty()) {
                return WaitResult::Received;
            }
            return std::nullopt;
        },
        [this](short events) {
            std::lock_guard lock(receiveMutex_);
            pullLocked((events & kHangUpEvents) != 0);
        });
}

void TermiosPort::wake() { waiter_.wake(); }

std::size_t TermiosPort::bytesWaiting() {
    std::lock_guard lock(receiveMutex_);
    pullLocked(false);
    return received_.size();
}

std::size_t TermiosPort::read(std::span<std::uint8_t> out) {
    std::lock_guard lock(receiveMutex_);
    pullLocked(false);
    return takeReceived(received_, out);
}

std::size_t TermiosPort::flowControlledChunk(std::size_t wanted, unsigned baud,
                                             std::chrono::milliseconds& waitFor) const {
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) {
        return wanted;
    }
    if (queued < kFlowQueueLimit) {
        return std::min(wanted, static_cast<std::size_t>(kFlowQueueLimit - queued));
    }
    // Wait about as long as the surplus takes on the line: 10 bits a character.
    const auto surplus = static_cast<long long>(queued - kFlowQueueLimit + 1);
    waitFor = std::chrono::milliseconds(std::max(1LL, surplus * 10 * 1000 / std::max(1U, baud)));
    return 0;
}

std::size_t TermiosPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    const auto deadline = Clock::now() + totalTimeout;
    std::size_t written = 0;
    while (written < data.size() && !waiter_.gone()) {
        bool flowControl = false;
        bool paused = false;
        unsigned baud = 0;
        {
            std::lock_guard lock(receiveMutex_);
            flowControl = settings_.xonXoffOutput;
            baud = settings_.baud;
            if (flowControl) {
                // Watch the input for XOFF/XON ourselves; the data found on the way is
                // kept for the reader, who is told it is there.
                const std::size_t before = received_.size();
                pullLocked(false);
                if (received_.size() != before) {
                    waiter_.signal();
                }
                paused = filter_.outputPaused();
            }
        }
        std::chrono::milliseconds waitFor{0};
        std::size_t chunk = data.size() - written;
        if (flowControl) {
            chunk = paused ? 0 : flowControlledChunk(chunk, baud, waitFor);
        }
        if (chunk > 0) {
            const ssize_t n = ::write(fd_, data.data() + written, chunk);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN) {
                if (vanished(errno)) {
                    waiter_.markGone();
                }
                break;
            }
        }
        int timeout = pollTimeout(deadline);
        if (timeout == 0) {
            break;
        }
        if (waitFor.count() > 0) {
            timeout = std::min(timeout, static_cast<int>(waitFor.count()));
        }
        pollfd fd{fd_, static_cast<short>((flowControl ? POLLIN : 0) | (chunk > 0 ? POLLOUT : 0)), 0};
        if (::poll(&fd, 1, timeout) > 0 && (fd.revents & kHangUpEvents) != 0) {
            std::lock_guard lock(receiveMutex_);
            pullLocked(true);
            waiter_.signal();
        }
    }
    return written;
}

void TermiosPort::purge() {
    std::lock_guard lock(receiveMutex_);
    ::tcflush(fd_, TCIOFLUSH);
    received_.clear();
    filter_.resetMarker();
}

bool TermiosPort::readErrorCounts(ErrorCounts& counts) const {
    serial_icounter_struct icount{};
    if (::ioctl(fd_, TIOCGICOUNT, &icount) != 0) {
        return false;
    }
    counts = {icount.frame, icount.parity, icount.overrun, icount.buf_overrun, icount.brk};
    return true;
}

std::uint32_t TermiosPort::takeErrors() {
    std::lock_guard lock(receiveMutex_);
    pullLocked(false);
    std::uint32_t errors = 0;
    ErrorCounts now;
    if (errorCountsSupported_ && readErrorCounts(now)) {
        if (now.frame != lastCounts_.frame) errors |= kErrorFrame;
        if (now.parity != lastCounts_.parity) errors |= kErrorParity;
        if (now.overrun != lastCounts_.overrun) errors |= kErrorOverrun;
        if (now.bufferOverrun != lastCounts_.bufferOverrun) errors |= kErrorRxOver;
        if (now.breaks != lastCounts_.breaks) errors |= kErrorBreak;
        lastCounts_ = now;
    }
    // Where the driver keeps no counts, the marked characters tell that something was
    // wrong, though not whether parity or framing: with parity off it can only be framing.
    const std::uint32_t markedKinds = kErrorParity | kErrorFrame | kErrorBreak;
    if (filter_.takeMarkedCount() > 0 && (errors & markedKinds) == 0) {
        errors |= settings_.parity == 'N' ? kErrorFrame : kErrorParity;
    }
    return errors;
}

}  // namespace platform::comm

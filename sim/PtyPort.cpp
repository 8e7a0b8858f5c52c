/*
 * Serves a pseudo-terminal's master side as a comm port while a tool uses the slave path. open
 * builds the terminal step by step and hands the three descriptors and the slave path to the
 * constructor, which owns them until the destructor closes them. waitReceiveUntil polls the master
 * together with an eventfd, so wake from another thread can end a wait early. read, write and
 * bytesWaiting act on the non-blocking master. toolSettings and purge go through the held slave
 * descriptor, which carries the terminal settings the tool chose.
 */
#include "sim/PtyPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace sim {

namespace {

using platform::comm::WaitResult;
using Clock = std::chrono::steady_clock;

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Rounds up so a remainder under a millisecond still waits: 0.3 ms left gives 1, not a 0 that poll
// would return from at once. A deadline already passed gives 0.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// The speeds a terminal names by constant; another (or B0) counts as 9600.
unsigned baudOf(speed_t speed) {
    static constexpr std::pair<speed_t, unsigned> kSpeeds[] = {
        {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};
    for (const auto& [constant, baud] : kSpeeds) {
        if (constant == speed) return baud;
    }
    return 9600;
}

void closeIfOpen(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

platform::Result<std::unique_ptr<PtyPort>> PtyPort::open() {
    // The master is non-blocking, so read and write return at once with EAGAIN instead of
    // stalling; read, write and purge rely on that.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        return platform::failure(failure("posix_openpt"));
    }
    std::string error;
    int slave = -1;
    int wakeEvent = -1;
    const char* name = nullptr;
    // Each step needs the one before it. The first failure skips the rest and leaves the later
    // descriptors at -1, so the cleanup below closes only what was opened.
    if (::grantpt(master) != 0) {
        error = failure("grantpt");
    } else if (::unlockpt(master) != 0) {
        error = failure("unlockpt");
    } else if ((name = ::ptsname(master)) == nullptr) {
        error = failure("ptsname");
    } else if ((slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
        error = failure("open of the terminal's slave side");
    } else if ((wakeEvent = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) < 0) {
        error = failure("eventfd");
    } else {
        termios settings{};
        if (::tcgetattr(slave, &settings) != 0) {
            error = failure("tcgetattr");
        } else {
            ::cfmakeraw(&settings);
            ::cfsetspeed(&settings, B9600);  // the line's speed until the tool sets its own
            settings.c_cflag |= CLOCAL | CREAD;
            if (::tcsetattr(slave, TCSANOW, &settings) != 0) {
                error = failure("tcsetattr");
            }
        }
    }
    if (!error.empty()) {
        closeIfOpen(wakeEvent);
        closeIfOpen(slave);
        ::close(master);
        return platform::failure(error);
    }
    // ptsname's text is copied into the std::string parameter here, since later ptsname calls may
    // overwrite it.
    return std::unique_ptr<PtyPort>(new PtyPort(master, slave, wakeEvent, name));
}

PtyPort::PtyPort(int master, int heldSlave, int wakeEvent, std::string slavePath)
    : master_(master), heldSlave_(heldSlave), wakeEvent_(wakeEvent), slavePath_(std::move(slavePath)) {}

PtyPort::~PtyPort() {
    ::close(wakeEvent_);
    ::close(heldSlave_);
    ::close(master_);
}

platform::Result<void> PtyPort::configure(const platform::comm::LineSettings&) { return {}; }

bool PtyPort::setDtr(bool) { return false; }

bool PtyPort::setRts(bool) { return false; }

WaitResult PtyPort::waitReceive(std::chrono::milliseconds bound) { return waitReceiveUntil(Clock::now() + bound); }

WaitResult PtyPort::waitReceiveUntil(Clock::time_point deadline) {
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeEvent_, POLLIN, 0}};
        // The wait is clamped at zero, so a passed deadline still polls once without waiting. The
        // rest is split into whole seconds and nanoseconds: 1.25 s left gives {1, 250000000}.
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(seconds.count()),
                               static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        const int ready = ::ppoll(fds, 2, &timeout, nullptr);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return WaitResult::Gone;
        }
        // A wake is checked before data, so waiting bytes never hide it. Reading the eventfd
        // resets its counter, so several wake calls before one wait give a single Woken.
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto taken = ::read(wakeEvent_, &count, sizeof count);
            return WaitResult::Woken;
        }
        if (fds[0].revents & POLLIN) {
            return WaitResult::Received;
        }
        // The port's own slave descriptor keeps the terminal from hanging up, so a
        // hang-up here means the terminal is unusable.
        if (fds[0].revents & (POLLERR | POLLNVAL | POLLHUP)) {
            return WaitResult::Gone;
        }
        // If ppoll reported readiness but none of the events above matched, the loop polls again
        // with whatever time is then left.
        if (ready == 0 || Clock::now() >= deadline) {
            return WaitResult::TimedOut;
        }
    }
}

platform::comm::LineSettings PtyPort::toolSettings() const {
    termios settings{};
    platform::comm::LineSettings line;
    // The tool's settings live on the terminal, so the held slave shows them. If they cannot be
    // read, a default-constructed LineSettings comes back.
    if (::tcgetattr(heldSlave_, &settings) != 0) {
        return line;
    }
    line.baud = baudOf(::cfgetospeed(&settings));
    switch (settings.c_cflag & CSIZE) {
    case CS5: line.dataBits = 5; break;
    case CS6: line.dataBits = 6; break;
    case CS7: line.dataBits = 7; break;
    default: line.dataBits = 8; break;
    }
    line.parity = (settings.c_cflag & PARENB) == 0 ? 'N' : (settings.c_cflag & PARODD) != 0 ? 'O' : 'E';
    line.stopBits = (settings.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return line;
}

void PtyPort::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeEvent_, &one, sizeof one);
}

std::size_t PtyPort::bytesWaiting() {
    int count = 0;
    // FIONREAD on the master counts the bytes the tool wrote that nobody has read yet. An ioctl
    // failure or a negative count reads as none.
    if (::ioctl(master_, FIONREAD, &count) != 0 || count < 0) {
        return 0;
    }
    return static_cast<std::size_t>(count);
}

std::size_t PtyPort::read(std::span<std::uint8_t> out) {
    if (out.empty()) {
        return 0;
    }
    for (;;) {
        const ssize_t taken = ::read(master_, out.data(), out.size());
        if (taken >= 0) {
            return static_cast<std::size_t>(taken);
        }
        // Only an interrupted read is retried. EAGAIN on the non-blocking master, or any other
        // error, returns 0, the same as having nothing to read.
        if (errno != EINTR) {
            return 0;
        }
    }
}

std::size_t PtyPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    // One deadline covers the whole call, so time spent waiting for room in earlier rounds is not
    // given back. The result is the count of bytes written, fewer than asked when the deadline
    // passes or write fails.
    const Clock::time_point deadline = Clock::now() + totalTimeout;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(master_, data.data() + done, data.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN) {
            break;
        }
        // The terminal's input queue is full (nobody reads the slave): wait for room.
        pollfd fd{master_, POLLOUT, 0};
        const int ms = remainingMs(deadline);
        // A zero budget skips poll, so with a totalTimeout of 0 a full queue ends the call at
        // once. An interrupted poll loops back to try the write again.
        const int ready = ms == 0 ? 0 : ::poll(&fd, 1, ms);
        if (ready == 0 || (ready < 0 && errno != EINTR)) {
            break;
        }
    }
    return done;
}

void PtyPort::purge() {
    ::tcflush(heldSlave_, TCIOFLUSH);
    std::uint8_t scrap[256];
    while (read(scrap) > 0) {
    }
}

std::uint32_t PtyPort::takeErrors() { return 0; }

}  // namespace sim

#include "SocketPort.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "PortWaiter.h"
#include "ReceiveQueue.h"

namespace platform::comm {

namespace {

using Clock = std::chrono::steady_clock;

// Data bytes encoded and sent in one go; small enough that a write gives up close to its
// time-out, large enough that an image goes out in few system calls.
constexpr std::size_t kSendChunk = 512;
constexpr std::size_t kFlowChunk = 16;

}  // namespace

SocketLineProtocol::Received RawSocketProtocol::receive(std::span<const std::uint8_t> in,
                                                        std::deque<std::uint8_t>& data) {
    data.insert(data.end(), in.begin(), in.end());
    return {};
}

void RawSocketProtocol::encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), data.begin(), data.end());
}

// Whatever the far end's port is set to stays; only XON/XOFF, which this end does itself,
// is taken.
bool RawSocketProtocol::configure(const LineSettings&, std::vector<std::uint8_t>&) { return true; }

SocketPort::SocketPort(int fd, std::unique_ptr<SocketLineProtocol> protocol)
    : fd_(fd), waiter_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), protocol_(std::move(protocol)) {}

SocketPort::~SocketPort() {
    ::close(fd_);
    if (waiter_.wakeFd() >= 0) ::close(waiter_.wakeFd());
}

platform::Result<void> SocketPort::configure(const LineSettings& settings) {
    std::vector<std::uint8_t> commands;
    {
        std::lock_guard lock(receiveMutex_);
        if (!protocol_->configure(settings, commands)) return platform::failure(kImpossibleSettings);
        flowFilter_.setFlowControl(settings.xonXoffOutput);
    }
    if (!sendRaw(commands, kDefaultWriteTimeout)) return platform::failure("the connection to the port has closed");
    return {};
}

bool SocketPort::setDtr(bool on) {
    std::vector<std::uint8_t> command;
    {
        std::lock_guard lock(receiveMutex_);
        if (!protocol_->setDtr(on, command)) return false;
    }
    return sendRaw(command, kDefaultWriteTimeout);
}

bool SocketPort::setRts(bool on) {
    std::vector<std::uint8_t> command;
    {
        std::lock_guard lock(receiveMutex_);
        if (!protocol_->setRts(on, command)) return false;
    }
    return sendRaw(command, kDefaultWriteTimeout);
}

FarEndLines SocketPort::farEndLines() {
    std::lock_guard lock(receiveMutex_);
    return protocol_->farEndLines();
}

std::vector<std::uint8_t> SocketPort::pullLocked() {
    std::vector<std::uint8_t> replies;
    if (waiter_.gone()) return replies;
    std::array<std::uint8_t, 512> buffer{};
    std::deque<std::uint8_t> decoded;
    std::vector<std::uint8_t> data;
    for (;;) {
        // A protocol never delivers more data than it is fed, so reading no more than the
        // room left keeps the queue within its size.
        const std::size_t room = kReceiveQueueSize - std::min(kReceiveQueueSize, received_.size());
        if (room == 0) return replies;
        const ssize_t n = ::recv(fd_, buffer.data(), std::min(room, buffer.size()), MSG_DONTWAIT);
        if (n > 0) {
            // Acknowledge at once: a server that holds its next small piece until this
            // one is acknowledged (Nagle) would otherwise wait out our delayed
            // acknowledgement, 40 ms, in the middle of a reply. The kernel turns quick
            // acknowledgement off again by itself, so it is asked for after every read.
            const int on = 1;
            ::setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
            decoded.clear();
            SocketLineProtocol::Received got =
                protocol_->receive(std::span(buffer.data(), static_cast<std::size_t>(n)), decoded);
            replies.insert(replies.end(), got.reply.begin(), got.reply.end());
            if (got.farEndChanged) farEndChanged_ = true;
            data.assign(decoded.begin(), decoded.end());
            flowFilter_.feed(data, received_);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return replies;
        // 0: the peer closed the connection; else it failed (reset, unreachable).
        waiter_.markGone();
        return replies;
    }
}

void SocketPort::pull() {
    std::vector<std::uint8_t> replies;
    {
        std::lock_guard lock(receiveMutex_);
        replies = pullLocked();
    }
    if (!replies.empty()) sendRaw(replies, kDefaultWriteTimeout);
}

WaitResult SocketPort::waitReceive(std::chrono::milliseconds bound) {
    return waiter_.wait(
        fd_, bound,
        [this]() -> std::optional<WaitResult> {
            std::lock_guard lock(receiveMutex_);
            if (!received_.empty()) return WaitResult::Received;
            if (farEndChanged_) {
                farEndChanged_ = false;
                return WaitResult::Woken;
            }
            return std::nullopt;
        },
        [this](short) { pull(); });
}

void SocketPort::wake() { waiter_.wake(); }

std::size_t SocketPort::bytesWaiting() {
    pull();
    std::lock_guard lock(receiveMutex_);
    return received_.size();
}

std::size_t SocketPort::read(std::span<std::uint8_t> out) {
    pull();
    std::lock_guard lock(receiveMutex_);
    return takeReceived(received_, out);
}

bool SocketPort::sendRaw(std::span<const std::uint8_t> bytes, std::chrono::milliseconds totalTimeout) {
    const auto deadline = Clock::now() + totalTimeout;
    std::lock_guard lock(sendMutex_);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (waiter_.gone()) return false;
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            waiter_.markGone();
            return false;
        }
        const int timeout = pollTimeout(deadline);
        if (timeout == 0) return false;
        pollfd fd{fd_, POLLOUT, 0};
        ::poll(&fd, 1, timeout);
    }
    return true;
}

std::size_t SocketPort::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    const auto deadline = Clock::now() + totalTimeout;
    std::size_t written = 0;
    std::vector<std::uint8_t> encoded;
    while (written < data.size() && !waiter_.gone()) {
        bool flowControl = false;
        bool paused = false;
        std::vector<std::uint8_t> replies;
        {
            std::lock_guard lock(receiveMutex_);
            flowControl = flowFilter_.flowControl();
            if (flowControl) {
                // Watch the input for XOFF/XON ourselves; the data found on the way is
                // kept for the reader, who is told it is there.
                const std::size_t before = received_.size();
                replies = pullLocked();
                if (received_.size() != before) waiter_.signal();
                paused = flowFilter_.outputPaused();
            }
        }
        if (!replies.empty()) sendRaw(replies, kDefaultWriteTimeout);
        if (paused) {
            const int timeout = pollTimeout(deadline);
            if (timeout == 0) break;
            pollfd fd{fd_, POLLIN, 0};
            ::poll(&fd, 1, timeout);
            continue;
        }
        // Under XON/XOFF the chunks are small, so an XOFF stops us within a few characters.
        const std::size_t chunk = std::min(data.size() - written, flowControl ? kFlowChunk : kSendChunk);
        encoded.clear();
        {
            std::lock_guard lock(receiveMutex_);
            protocol_->encode(data.subspan(written, chunk), encoded);
        }
        // A chunk goes whole or not at all as far as the count goes: half an escape
        // would change the bytes the far end sees.
        if (!sendRaw(encoded,
                     std::max(std::chrono::milliseconds(pollTimeout(deadline)), std::chrono::milliseconds(1)))) {
            break;
        }
        written += chunk;
    }
    return written;
}

bool SocketPort::awaitProtocol(const std::function<bool(const SocketLineProtocol&)>& done,
                               std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        {
            std::lock_guard lock(receiveMutex_);
            if (done(*protocol_)) return true;
        }
        const int timeout = pollTimeout(deadline);
        if (timeout == 0 || waiter_.gone()) return false;
        pollfd fd{fd_, POLLIN, 0};
        if (::poll(&fd, 1, timeout) > 0) pull();
    }
}

void SocketPort::purge() {
    pull();
    std::lock_guard lock(receiveMutex_);
    received_.clear();
}

}  // namespace platform::comm

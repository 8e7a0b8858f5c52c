/*
 * Resolves the host, then starts a non-blocking connect to each address in turn and polls for its
 * outcome, all against one deadline taken at the start. The first address that connects is
 * returned with Nagle off and keepalive on. A failure is turned into a sentence naming the
 * endpoint, with hints for a refused connection and for a timeout.
 */
#include "SocketConnect.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace platform::comm {

namespace {

using Clock = std::chrono::steady_clock;

struct AddressListDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// Starts a connect to one address; the socket, or -1 with errno set.
int startConnect(const addrinfo& address) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return -1;
    // A non-blocking connect normally returns EINPROGRESS; finishConnect then reads the outcome.
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0 || errno == EINPROGRESS) return fd;
    const int error = errno;
    ::close(fd);
    // close may change errno, so the connect's error is put back for the caller.
    errno = error;
    return -1;
}

// Waits for the connect on fd to finish; 0, the connect's error, or ETIMEDOUT.
int finishConnect(int fd, Clock::time_point deadline) {
    for (;;) {
        // Rounded up, so 0.4 ms left waits 1 ms rather than timing out early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return ETIMEDOUT;
        pollfd waiting{fd, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return errno;
        if (ready == 0) return ETIMEDOUT;
        int error = 0;
        socklen_t length = sizeof error;
        // Once the socket is writable, SO_ERROR holds the connect's result: 0 or its error.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
        return error;
    }
}

// "3 seconds", "1 second", "0.25 seconds".
std::string secondsText(std::chrono::milliseconds time) {
    const long long ms = time.count();
    if (ms == 1000) return "1 second";
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
    // Adding 1000 keeps leading zeros: 250 ms gives 1250, then "250", then "25", so "0.25
    // seconds". 1500 ms gives "1.5 seconds".
    std::string fraction = std::to_string(ms % 1000 + 1000).substr(1);
    while (fraction.ends_with('0')) fraction.pop_back();
    return std::to_string(ms / 1000) + "." + fraction + " seconds";
}

OpenError connectError(const std::string& endpoint, int error, std::chrono::milliseconds timeout) {
    switch (error) {
    case ECONNREFUSED:
        return {OpenErrorKind::Failed, "the connection to " + endpoint +
                                           " was refused: is the port number right, and is the terminal server "
                                           "running?"};
    case ETIMEDOUT:
        return {OpenErrorKind::Failed, "no answer from " + endpoint + " within " + secondsText(timeout) +
                                           ": is the host on, and does the network let the port through?"};
    default: return {OpenErrorKind::Failed, "cannot connect to " + endpoint + ": " + std::strerror(error)};
    }
}

}  // namespace

platform::Result<int, OpenError> connectSocket(const std::string& host, const std::string& port,
                                               const std::string& endpoint, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICSERV: the port must be a number, and no service name is looked up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
        if (status == EAI_NONAME || status == EAI_NODATA || status == EAI_FAIL) {
            return platform::failure(
                OpenError{OpenErrorKind::Failed, "the host " + host + " is unknown: check the name in " + endpoint});
        }
        return platform::failure(
            OpenError{OpenErrorKind::Failed, "cannot look up the host " + host + ": " + ::gai_strerror(status)});
    }
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    int lastError = ETIMEDOUT;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        const int fd = startConnect(*address);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // The deadline is shared, so the timeout bounds the whole attempt across all addresses,
        // not each one.
        lastError = finishConnect(fd, deadline);
        if (lastError == 0) {
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
            return fd;
        }
        ::close(fd);
        // ETIMEDOUT, whether from the deadline or from the connect itself, ends the search, and
        // the remaining addresses are not tried.
        if (lastError == ETIMEDOUT) break;
    }
    return platform::failure(connectError(endpoint, lastError, timeout));
}

}  // namespace platform::comm

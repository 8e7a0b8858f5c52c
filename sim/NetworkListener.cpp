/*
 * Opens a listening socket and an eventfd, then runs one thread that polls both. A client accepted
 * there is served on that same thread inside serve until it leaves or the listener stops;
 * connections arriving meanwhile are accepted only to be turned away. Each client gets a
 * SocketPort with an RFC 2217 or raw protocol and its own LineServer on the shared SimulatedLine.
 * The eventfd is written by the destructor and never read, so once written it keeps every later
 * poll ready.
 */
#include "sim/NetworkListener.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/comm/SocketPort.h"
#include "sim/Rfc2217Server.h"

namespace sim {

namespace {

using platform::comm::NetworkPortName;

// Asks the kernel for the port actually bound, which differs from the requested one when port 0
// was given; "0" if it cannot tell.
std::string boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return "0";
    const in_port_t port = address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                                         : reinterpret_cast<sockaddr_in&>(address).sin_port;
    return std::to_string(ntohs(port));
}

platform::Result<int> listenOn(const NetworkPortName& name) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_PASSIVE gives addresses fit for bind; AI_NUMERICSERV takes the port as a number, never a
    // service name.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int status = ::getaddrinfo(name.host.c_str(), name.port.c_str(), &hints, &found); status != 0) {
        return platform::failure("cannot listen on " + name.endpoint() + ": " + ::gai_strerror(status));
    }
    // Each address is tried in turn; the first that binds and listens wins, and the errno of the
    // last failure is reported.
    int error = 0;
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // SO_REUSEADDR lets a restart bind the port while old connections on it are still in
        // TIME_WAIT.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, 4) == 0) {
            ::freeaddrinfo(found);
            return fd;
        }
        error = errno;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return platform::failure("cannot listen on " + name.endpoint() + ": " + std::strerror(error));
}

}  // namespace

platform::Result<std::unique_ptr<NetworkListener>> NetworkListener::open(const std::string& name, SimulatedLine& line,
                                                                         LineServer::Trace trace, Log log) {
    auto parsed = platform::comm::parseNetworkPortName(name, platform::comm::PortZero::AnyFreePort);
    if (!parsed) return platform::failure(parsed.error());
    auto listening = listenOn(*parsed);
    if (!listening) return platform::failure(listening.error());
    // On failure the listening socket is closed here, since no listener will own it.
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        ::close(*listening);
        return platform::failure(std::string("cannot listen: ") + std::strerror(errno));
    }
    NetworkPortName bound = *parsed;
    // The bound port replaces the requested one, so port 0 turns into the real number in
    // boundName.
    bound.port = boundPort(*listening);
    const std::string scheme = parsed->kind == NetworkPortName::Kind::Rfc2217 ? "rfc2217://" : "tcp://";
    return std::unique_ptr<NetworkListener>(new NetworkListener(
        *listening, wakeFd, parsed->kind, scheme + bound.endpoint(), line, std::move(trace), std::move(log)));
}

NetworkListener::NetworkListener(int listenFd, int wakeFd, NetworkPortName::Kind kind, std::string boundName,
                                 SimulatedLine& line, LineServer::Trace trace, Log log)
    : listenFd_(listenFd),
      wakeFd_(wakeFd),
      kind_(kind),
      boundName_(std::move(boundName)),
      line_(line),
      trace_(std::move(trace)),
      log_(std::move(log)),
      thread_([this] { run(); }) {}

NetworkListener::~NetworkListener() {
    // stopping_ is set before the eventfd write wakes poll in run or serve, so the woken thread
    // sees it; serve then stops its LineServer and join returns.
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
    ::close(listenFd_);
    ::close(wakeFd_);
}

void NetworkListener::run() {
    while (!stopping_) {
        std::array<pollfd, 2> fds{{{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        if (stopping_) return;
        if (fds[1].revents != 0) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            // serve blocks until this client is gone, so in the meantime this thread accepts
            // others only to turn them away.
            if (client >= 0) serve(client);
        }
    }
}

void NetworkListener::turnAway(int clientFd) {
    static constexpr char kBusy[] = "jukebox-sim: the line is in use by another client\r\n";
    // MSG_DONTWAIT keeps a client that does not read from holding this thread; MSG_NOSIGNAL makes
    // a closed peer give an error instead of SIGPIPE.
    [[maybe_unused]] const ssize_t n = ::send(clientFd, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(clientFd);
    if (log_) log_("a second client was turned away: one client at a time");
}

// Serves one client until it leaves or the listener stops; turns away the others.
void NetworkListener::serve(int clientFd) {
    const int on = 1;
    ::setsockopt(clientFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::unique_ptr<platform::comm::SocketLineProtocol> protocol;
    std::vector<std::uint8_t> opening;
    if (kind_ == NetworkPortName::Kind::Rfc2217) {
        auto server = std::make_unique<Rfc2217Server>();
        opening = server->opening();
        protocol = std::move(server);
    } else {
        protocol = std::make_unique<platform::comm::RawSocketProtocol>();
    }
    platform::comm::SocketPort port(clientFd, std::move(protocol));
    // If the opening cannot be written in time, the client is not served.
    if (!port.sendRaw(opening, platform::comm::CommPort::kDefaultWriteTimeout)) return;
    if (log_) log_("a client connected");
    LineServer server(port, line_, trace_);
    while (!stopping_) {
        // POLLRDHUP: the client has closed its end; the line server sees it too and ends.
        std::array<pollfd, 3> fds{{{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}, {clientFd, POLLRDHUP, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Any event on the client socket, POLLRDHUP or an error, ends this client.
        if (fds[2].revents != 0) break;
        if (fds[1].revents != 0) {
            const int other = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (other >= 0) turnAway(other);
        }
    }
    // The devices see the client's lines drop with the connection, as with a cable pulled.
    server.stop();
    [[maybe_unused]] const TransmissionPlan unheard = line_.linesChanged(ToolLines{});
    if (!stopping_ && log_) log_("the client left");
}

}  // namespace sim

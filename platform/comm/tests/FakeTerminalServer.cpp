#include "FakeTerminalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace platform::comm::test {

FakeTerminalServer::FakeTerminalServer(const std::string& host, int backlog) : host_(host) {
    const bool v6 = host.find(':') != std::string::npos;
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_storage address{};
    socklen_t length = 0;
    if (v6) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
        in6.sin6_family = AF_INET6;
        ::inet_pton(AF_INET6, host.c_str(), &in6.sin6_addr);
        length = sizeof in6;
    } else {
        auto& in4 = reinterpret_cast<sockaddr_in&>(address);
        in4.sin_family = AF_INET;
        ::inet_pton(AF_INET, host.c_str(), &in4.sin_addr);
        length = sizeof in4;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    listenFd_ = fd;
    port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                     : reinterpret_cast<sockaddr_in&>(address).sin_port);
}

FakeTerminalServer::~FakeTerminalServer() {
    closeClient();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string FakeTerminalServer::name(const std::string& scheme) const {
    const bool v6 = host_.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

bool FakeTerminalServer::accept() {
    pollfd waiting{listenFd_, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(std::chrono::milliseconds(kGenerous).count())) <= 0) return false;
    clientFd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    return clientFd_ >= 0;
}

void FakeTerminalServer::send(const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(clientFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

Bytes FakeTerminalServer::receive(std::size_t count, std::chrono::milliseconds bound) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (got.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{clientFd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
        std::uint8_t buffer[512];
        const ssize_t n = ::recv(clientFd_, buffer, std::min(sizeof buffer, count - got.size()), 0);
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

Bytes FakeTerminalServer::receiveUntil(const Bytes& tail, std::chrono::milliseconds bound) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!(got.size() >= tail.size() &&
             std::equal(tail.begin(), tail.end(), got.end() - static_cast<std::ptrdiff_t>(tail.size())))) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{clientFd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
        std::uint8_t byte = 0;
        if (::recv(clientFd_, &byte, 1, 0) != 1) break;
        got.push_back(byte);
    }
    return got;
}

void FakeTerminalServer::sendAndClose(const Bytes& bytes) {
    const int on = 1;
    ::setsockopt(clientFd_, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    send(bytes);
    ::shutdown(clientFd_, SHUT_WR);
    closeClient();
}

void FakeTerminalServer::closeClient() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
}

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace platform::comm::test

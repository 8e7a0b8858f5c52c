#pragma once
// A terminal server as the network port tests need it: listens on a loopback address
// (any free port), accepts its client on request, and reads and writes the connection's
// raw bytes, so a test sees exactly what travels on the wire.

#include <chrono>
#include <string>

#include "PortTestSupport.h"

namespace platform::comm::test {

class FakeTerminalServer {
public:
    // host: "127.0.0.1" or "::1". ok() is false when the address cannot be bound.
    explicit FakeTerminalServer(const std::string& host = "127.0.0.1", int backlog = 4);
    ~FakeTerminalServer();
    FakeTerminalServer(const FakeTerminalServer&) = delete;
    FakeTerminalServer& operator=(const FakeTerminalServer&) = delete;

    bool ok() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    // "rfc2217://127.0.0.1:PORT", "tcp://[::1]:PORT".
    std::string name(const std::string& scheme) const;

    // Waits (kGenerous at most) for the client; false when none came.
    bool accept();
    void send(const Bytes& bytes);
    // Reads until `count` bytes came or the bound passed.
    Bytes receive(std::size_t count, std::chrono::milliseconds bound = kGenerous);
    // Reads until `tail` ends what came, or the bound passed; everything read.
    Bytes receiveUntil(const Bytes& tail, std::chrono::milliseconds bound = kGenerous);
    void closeClient();
    // Sends the bytes and closes in one piece (data and end of stream in one segment), so
    // the client sees both at once, as from a server that says a last word and hangs up.
    void sendAndClose(const Bytes& bytes);

private:
    std::string host_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
};

// True when `haystack` holds `needle` as a run of bytes.
bool contains(const Bytes& haystack, const Bytes& needle);

}  // namespace platform::comm::test

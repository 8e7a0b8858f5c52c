#pragma once
// A serial line reached over a connected stream socket (a terminal server's port, or the
// simulator serving its devices). What travels on the socket besides the line's bytes,
// and so what the port can do about line settings and modem lines, is the business of
// its SocketLineProtocol: raw bytes (tcp://), RFC 2217 as the tool's client, or the
// simulator's RFC 2217 server.
//
// Received bytes are kept in a queue of our own of at most kReceiveQueueSize bytes;
// while it is full the rest stays in the socket, so a peer that streams cannot grow
// the program's memory. With XON/XOFF output flow control on, 0x13 and 0x11 from the
// far end pause and resume our writes and are not data. The peer closing the
// connection, or the connection failing, is the device going away (WaitResult::Gone).
// Threads: one thread waits and reads while another writes; answers the protocol owes
// the peer are sent by whichever thread reads.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "CommPort.h"
#include "PortWaiter.h"
#include "ReceiveFilter.h"

namespace platform::comm {

class SocketLineProtocol {
public:
    virtual ~SocketLineProtocol() = default;

    struct Received {
        std::vector<std::uint8_t> reply;  // to send back to the peer
        bool farEndChanged = false;       // farEndLines() has changed
    };
    // Decodes bytes from the socket; appends the line's data to `data`.
    virtual Received receive(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) = 0;
    // Appends the line's data as it travels on the socket.
    virtual void encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) = 0;
    // Appends what sets the far end's port; false when this kind of port cannot set them.
    virtual bool configure(const LineSettings& settings, std::vector<std::uint8_t>& out) = 0;
    virtual bool setDtr(bool on, std::vector<std::uint8_t>& out) = 0;
    virtual bool setRts(bool on, std::vector<std::uint8_t>& out) = 0;
    virtual FarEndLines farEndLines() const { return {}; }
};

// Raw bytes both ways: no line settings, no modem lines (tcp://).
class RawSocketProtocol final : public SocketLineProtocol {
public:
    Received receive(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) override;
    void encode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) override;
    bool configure(const LineSettings& settings, std::vector<std::uint8_t>& out) override;
    bool setDtr(bool, std::vector<std::uint8_t>&) override { return false; }
    bool setRts(bool, std::vector<std::uint8_t>&) override { return false; }
};

class SocketPort final : public CommPort {
public:
    static constexpr std::size_t kReceiveQueueSize = 4096;

    // Takes the connected socket `fd`; nothing is sent yet.
    SocketPort(int fd, std::unique_ptr<SocketLineProtocol> protocol);
    ~SocketPort() override;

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
    std::uint32_t takeErrors() override { return 0; }
    FarEndLines farEndLines() override;

    // Sends bytes of the protocol's own (negotiation) as they are.
    bool sendRaw(std::span<const std::uint8_t> bytes, std::chrono::milliseconds totalTimeout);
    // Reads from the socket until `done` holds for the protocol (checked under the receive
    // lock) or the bound passes; true when it holds. For negotiation at open: received
    // data is kept for the reader.
    bool awaitProtocol(const std::function<bool(const SocketLineProtocol&)>& done, std::chrono::milliseconds bound);
    // The peer has closed the connection (or it failed).
    bool closed() const { return waiter_.gone(); }

private:
    // Moves what the socket holds through the protocol into received_. Caller holds
    // receiveMutex_. Returns the answers owed to the peer.
    std::vector<std::uint8_t> pullLocked();
    void pull();

    const int fd_;
    PortWaiter waiter_;
    std::mutex sendMutex_;  // one sender at a time, so escapes and commands never interleave

    std::mutex receiveMutex_;
    std::unique_ptr<SocketLineProtocol> protocol_;
    std::deque<std::uint8_t> received_;
    ReceiveFilter flowFilter_{ReceiveFilter::Marking::Off};
    bool farEndChanged_ = false;
};

}  // namespace platform::comm

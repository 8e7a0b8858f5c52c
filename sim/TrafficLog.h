#pragma once
// jukebox-sim's log of the traffic (--verbose): a line per request or answer, each byte in
// hexadecimal and the printable ones as text. On a paced line the devices hear a request
// byte by byte as it arrives; the log gathers what they heard until a frame's 0x00 or a
// line's LF ends it, 32 bytes have gathered or the devices send, so a request still reads
// as one line. What the devices send is written as they sent it.

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "sim/LineServer.h"

namespace sim {

class TrafficLog {
public:
    explicit TrafficLog(std::ostream& out) : out_(out) {}
    ~TrafficLog() { flush(); }
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    void add(LineServer::Direction direction, std::span<const std::uint8_t> bytes);
    // Writes what was heard and not written yet.
    void flush();

private:
    void write(const char* what, std::span<const std::uint8_t> bytes);

    std::ostream& out_;
    std::vector<std::uint8_t> heard_;
};

}  // namespace sim

#pragma once
// The tool's end of a pseudo-terminal in tests: opens the slave path raw, writes
// requests and reads replies with poll and a generous bound.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim::test {

class TerminalClient {
public:
    explicit TerminalClient(const std::string& path);
    ~TerminalClient();
    TerminalClient(const TerminalClient&) = delete;
    TerminalClient& operator=(const TerminalClient&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool send(const std::vector<std::uint8_t>& bytes);
    // Reads up to and including the next 0x00 byte; nothing when the bound passes first.
    std::optional<std::vector<std::uint8_t>> readFrame(std::chrono::milliseconds bound);
    // True when nothing arrives within the bound.
    bool quietFor(std::chrono::milliseconds bound);

private:
    int fd_ = -1;
};

}  // namespace sim::test

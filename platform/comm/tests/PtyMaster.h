#pragma once
// The device side of a pseudo-terminal for tests: the port under test opens the slave
// path, the test speaks through the master.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::comm::test {

class PtyMaster {
public:
    PtyMaster();
    ~PtyMaster();
    PtyMaster(const PtyMaster&) = delete;
    PtyMaster& operator=(const PtyMaster&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    int fd() const { return fd_; }

    void send(const std::vector<std::uint8_t>& bytes);
    // Reads until count bytes came or the bound passed.
    std::vector<std::uint8_t> receive(std::size_t count, std::chrono::milliseconds bound);
    // True when nothing arrives within the bound.
    bool quietFor(std::chrono::milliseconds bound);
    // Hangs up the line: the slave side sees POLLHUP.
    void close();

private:
    int fd_ = -1;
    std::string slavePath_;
};

}  // namespace platform::comm::test

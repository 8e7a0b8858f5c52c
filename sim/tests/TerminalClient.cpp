/*
 * Talks raw bytes to a pseudo-terminal path: the constructor opens it non-blocking and raw,
 * leaving fd_ negative on failure; readFrame gathers bytes until a 0x00 or the deadline, and
 * quietFor reports whether nothing became readable within a bound.
 */
#include "TerminalClient.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim::test {

TerminalClient::TerminalClient(const std::string& path) {
    // Non-blocking, so the read loop in readFrame ends when the buffer empties rather than waiting
    // past the deadline.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    termios settings{};
    ::tcgetattr(fd_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd_, TCSANOW, &settings);
}

TerminalClient::~TerminalClient() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool TerminalClient::send(const std::vector<std::uint8_t>& bytes) {
    return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::optional<std::vector<std::uint8_t>> TerminalClient::readFrame(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::vector<std::uint8_t> frame;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd fd{fd_, POLLIN, 0};
        // A timeout or failed poll loops back; the recomputed time left then ends the call.
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::uint8_t byte = 0;
        while (::read(fd_, &byte, 1) == 1) {
            frame.push_back(byte);
            if (byte == 0x00) {
                return frame;
            }
        }
    }
}

bool TerminalClient::quietFor(std::chrono::milliseconds bound) {
    pollfd fd{fd_, POLLIN, 0};
    return ::poll(&fd, 1, static_cast<int>(bound.count())) == 0;
}

}  // namespace sim::test

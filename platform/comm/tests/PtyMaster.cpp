/*
 * Creates a pseudo-terminal master, unlocks it and records the slave path. send writes every byte
 * or throws, receive and quietFor poll the master within a bound, and close hangs up the line.
 */
#include "PtyMaster.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace platform::comm::test {

PtyMaster::PtyMaster() {
    // O_CLOEXEC keeps programs that the tests exec from inheriting the master.
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) {
        throw std::runtime_error("cannot create a pseudo-terminal");
    }
    slavePath_ = ::ptsname(fd_);
}

PtyMaster::~PtyMaster() { close(); }

void PtyMaster::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void PtyMaster::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error("cannot write to the pseudo-terminal master");
        }
        done += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> PtyMaster::receive(std::size_t count, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::vector<std::uint8_t> got;
    std::array<std::uint8_t, 4096> buffer{};
    while (got.size() < count) {
        // Rounding up keeps a remaining fraction of a millisecond from becoming a zero poll
        // timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fd_, POLLIN, 0};
        // A timeout or a poll error just loops back to the deadline check.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        // Reads no more than is still missing, so later bytes stay for the next call.
        const ssize_t n = ::read(fd_, buffer.data(), std::min(buffer.size(), count - got.size()));
        if (n > 0) {
            got.insert(got.end(), buffer.begin(), buffer.begin() + n);
        }
    }
    return got;
}

bool PtyMaster::quietFor(std::chrono::milliseconds bound) {
    pollfd p{fd_, POLLIN, 0};
    // An error from poll counts as not quiet.
    return ::poll(&p, 1, static_cast<int>(bound.count())) == 0;
}

}  // namespace platform::comm::test

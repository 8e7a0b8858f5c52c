/*
 * Reads a whole file into a string in 4096-byte chunks until read returns zero, retrying reads
 * that a signal interrupted and closing the descriptor on every path.
 */
#include "linux/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillet {

platform::Result<std::string, SystemError> readFileBytes(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return platform::failure(errno);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        auto count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // errno is saved before close, because close may overwrite it.
            int error = errno;
            ::close(fd);
            return platform::failure(error);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace quillet

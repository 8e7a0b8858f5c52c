/*
 * Reads and writes FRAM image files, and turns every failure into the text of a box that names the
 * file and the reason. Reading opens the path as a regular file, reads at most one byte past the
 * larger image size, and accepts only exactly 512 or 2048 bytes. Writing hands the whole image to
 * replaceFileWhole and wraps its reason in the save-failed text.
 */
#include "FramImageFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileReplace.h"
#include "platform/FileRule.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/FramIds.h"

namespace functions {
namespace {

std::string text(unsigned id) { return platform::loadString(id); }

}  // namespace

platform::Result<std::vector<std::uint8_t>> readFramImageFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto opened = platform::openRegularFile(file);
    // An error means the path could not be opened as a regular file; an empty optional below means
    // the file is missing.
    if (!opened)
        return platform::failure(platform::formatText(text(ids::kIdsFramFileUnreadable), opened.error().c_str()));
    if (!opened->has_value())
        return platform::failure(platform::formatText(text(ids::kIdsFramFileMissing), name.c_str()));
    const int fd = **opened;
    // One byte more than the largest image tells a longer file from a complete one.
    std::vector<std::uint8_t> bytes(kLargeFramImage + 1);
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted read is retried; 0 ends the loop at end of file, and a failure keeps
        // errno for the message.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) {
        const std::string reason = "cannot read " + name + ": " + std::strerror(error);
        return platform::failure(platform::formatText(text(ids::kIdsFramFileUnreadable), reason.c_str()));
    }
    // For example, a 600-byte file stops at done 600 and fails here, as does a 3000-byte file,
    // which stops at done 2049.
    if (done != kSmallFramImage && done != kLargeFramImage) {
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(file, sizeError);
        // done is capped at 2049, so the true size comes from the file system when it can be had.
        // For a 3000-byte file, held is 3000; if that lookup fails, held falls back to done.
        const auto held = sizeError ? done : size;
        return platform::failure(
            platform::formatText(text(ids::kIdsFramFileWrongSize), name.c_str(), std::to_string(held).c_str()));
    }
    // Drops the spare byte, so the vector holds exactly 512 or 2048 bytes.
    bytes.resize(done);
    return bytes;
}

platform::Result<void> writeFramImageFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& image) {
    if (auto written = platform::replaceFileWhole(file, image); !written) {
        return platform::failure(platform::formatText(text(ids::kIdsFramSaveFailed), written.error().c_str()));
    }
    return {};
}

}  // namespace functions

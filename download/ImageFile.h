#pragma once
// A firmware image file read as text lines exactly as stored: no translation of line
// ends, no look at the content. A line ends after its first LF or when the most bytes
// the caller takes have been read, so a longer line comes in pieces.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace download {

class ImageFile {
public:
    ImageFile() = default;
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Opens the file for reading (closing one open before); why not, when it cannot: not a
    // regular file (a FIFO or a device is refused without waiting on it), or not text.
    platform::Result<void> open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // The file's length in bytes, as it was when opened.
    std::int32_t length() const { return m_length; }

    // The next line: up to and including its first LF, at most maxBytes. Empty at the
    // end of the file. A zero byte inside a line is sent like any other byte.
    std::vector<std::uint8_t> readLine(std::size_t maxBytes);

private:
    std::FILE* m_file = nullptr;
    std::int32_t m_length = 0;
};

}  // namespace download

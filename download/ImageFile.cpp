#include "ImageFile.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

#include "platform/FileRule.h"

namespace download {

ImageFile::~ImageFile() { close(); }

namespace {

// Firmware images are text: records of printable characters, tabs and line ends (and
// the end-of-file mark of old editors).
bool isTextByte(int c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A;
}

// How many bytes of the file from its start are not text.
long nonTextBytes(std::FILE* file) {
    long count = 0;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (!isTextByte(c)) ++count;
    }
    return count;
}

}  // namespace

platform::Result<void> ImageFile::open(const std::string& path) {
    close();
    // A FIFO or a device is refused before it is opened for reading, which would wait.
    auto opened = platform::openRegularFile(path);
    if (!opened) return platform::failure(opened.error());
    if (!opened->has_value()) return platform::failure("cannot read " + path + ": " + std::strerror(ENOENT));
    std::FILE* file = ::fdopen(**opened, "rb");
    if (file == nullptr) {
        ::close(**opened);
        return platform::failure("cannot read " + path + ": " + std::strerror(errno));
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return platform::failure(path + ": not a file that can be read from start to end");
    }
    if (length > std::numeric_limits<std::int32_t>::max()) {
        std::fclose(file);
        return platform::failure(path + ": too large for a firmware image");
    }
    // A stray byte is sent as stored; a file of which more than one byte in a hundred is
    // not text is not an image at all (a binary, a compressed archive), and a device
    // fed it would only fall silent.
    const long binary = nonTextBytes(file);
    if (binary * 100 > length) {
        std::fclose(file);
        return platform::failure(path + " is not a text file (" + std::to_string(binary) + " of its " +
                                 std::to_string(length) +
                                 " bytes are not text): a firmware image is a text file of records");
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return platform::failure(path + ": not a file that can be read from start to end");
    }
    m_file = file;
    m_length = static_cast<std::int32_t>(length);
    return {};
}

void ImageFile::close() {
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
}

std::vector<std::uint8_t> ImageFile::readLine(std::size_t maxBytes) {
    std::vector<std::uint8_t> line;
    if (m_file == nullptr) return line;
    while (line.size() < maxBytes) {
        const int c = std::fgetc(m_file);
        if (c == EOF) break;
        line.push_back(static_cast<std::uint8_t>(c));
        if (c == '\n') break;
    }
    return line;
}

}  // namespace download

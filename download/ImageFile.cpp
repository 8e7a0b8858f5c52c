#include "ImageFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace download {

ImageFile::~ImageFile() { close(); }

platform::Result<void> ImageFile::open(const std::string& path) {
    close();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return platform::failure(path + ": " + std::strerror(errno));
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

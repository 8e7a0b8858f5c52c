#include "core/SearchPathText.h"

namespace quillet {

std::optional<std::string> folderOfFileName(std::string_view fileName) {
    auto backslash = fileName.rfind('\\');
    if (backslash == std::string_view::npos) return std::nullopt;
    bool driveRoot = backslash > 0 && fileName[backslash - 1] == ':';
    return std::string(fileName.substr(0, driveRoot ? backslash + 1 : backslash));
}

std::string appendSearchPathEntry(std::string path, std::string_view folder) {
    if (!path.empty() && path.back() != ';') path.push_back(';');
    path += folder;
    return path;
}

std::optional<std::string> removeSearchPathEntry(std::string path, std::string_view folder) {
    for (std::size_t start = 0;;) {
        auto end = path.find(';', start);
        auto length = (end == std::string::npos ? path.size() : end) - start;
        if (std::string_view(path).substr(start, length) == folder) {
            path.erase(start, end == std::string::npos ? length : length + 1);
            if (!path.empty() && path.back() == ';') path.pop_back();
            return path;
        }
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace quillet

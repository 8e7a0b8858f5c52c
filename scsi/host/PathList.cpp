/*
 * Edits a separator-joined list of folders as plain text: appending an entry at the end or
 * removing the first exact match.
 */
#include "host/PathList.h"

namespace quillet {

std::string appendPathEntry(std::string path, std::string_view folder, char separator) {
    if (!path.empty() && path.back() != separator) path.push_back(separator);
    path += folder;
    return path;
}

std::optional<std::string> removePathEntry(std::string path, std::string_view folder, char separator) {
    for (std::size_t start = 0;;) {
        auto end = path.find(separator, start);
        // For "a;b" at start 2 with no separator left, length is 3 - 2 = 1.
        auto length = (end == std::string::npos ? path.size() : end) - start;
        if (std::string_view(path).substr(start, length) == folder) {
            // The entry goes with its following separator; the last entry has none to take.
            path.erase(start, end == std::string::npos ? length : length + 1);
            // Removing "b" from "a;b" first leaves "a;"; this drops the trailing ';'.
            if (!path.empty() && path.back() == separator) path.pop_back();
            return path;
        }
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace quillet

/*
 * Splits the folder off a backslash-separated file name.
 */
#include "core/SearchPathText.h"

namespace quillet {

std::optional<std::string> folderOfFileName(std::string_view fileName) {
    auto backslash = fileName.rfind('\\');
    if (backslash == std::string_view::npos) return std::nullopt;
    // In "C:\a.dll" the backslash at index 2 follows ':', so "C:\" is kept; "D:\x\a.dll" gives
    // "D:\x".
    bool driveRoot = backslash > 0 && fileName[backslash - 1] == ':';
    return std::string(fileName.substr(0, driveRoot ? backslash + 1 : backslash));
}

}  // namespace quillet

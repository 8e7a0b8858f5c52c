#pragma once
// The library search path Quillet keeps on Linux: a file that holds one line of folders
// separated by ":", as LD_LIBRARY_PATH does. quillet.jar looks there for the library, and so
// may any program that wants to find the library and what lies beside it by name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

inline constexpr const char* kLibraryPathListFile = "/etc/quillet/library-path";
inline constexpr char kLibraryPathSeparator = ':';

// The folder of the library's file: everything before the last "/", or "/" itself for a
// library in the root folder. Nothing when the name has no "/".
std::optional<std::string> folderOfLibrary(std::string_view file);

// Adds `folder` as the list's last entry, also when the list holds it already. A missing
// list file is an empty list, created with its folder. False, with the reason in the debug
// output, when the file cannot be read or written.
bool addToLibraryPathList(const std::filesystem::path& list, std::string_view folder);

// Removes the list's first entry equal to `folder`. Nothing to remove, or no list file at
// all, is success without a write.
bool removeFromLibraryPathList(const std::filesystem::path& list, std::string_view folder);

}  // namespace quillet

#pragma once
// The system search path is a list of folders separated by ";".

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// The folder part of the library's file name: everything before the last backslash,
// keeping that backslash when it follows a colon ("C:\" for a library in a drive's root).
// Nothing when the name has no backslash.
std::optional<std::string> folderOfFileName(std::string_view fileName);

// `path` with `folder` added as its last entry, after a ";" unless the path is empty or
// already ends with one. The folder is added even when the path holds it already.
std::string appendSearchPathEntry(std::string path, std::string_view folder);

// `path` without its first entry equal to `folder`, byte for byte, and without the ";"
// that followed it; a ";" left at the end goes too. Nothing when no entry equals it.
std::optional<std::string> removeSearchPathEntry(std::string path, std::string_view folder);

}  // namespace quillet

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Entries of the system search path are separated by ";".
inline constexpr char kSearchPathSeparator = ';';

// The folder part of the library's file name: everything before the last backslash,
// keeping that backslash when it follows a colon ("C:\" for a library in a drive's root).
// Nothing when the name has no backslash.
std::optional<std::string> folderOfFileName(std::string_view fileName);

}  // namespace quillet

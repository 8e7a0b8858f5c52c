#pragma once
// A search path: a list of folders in one text, separated by one character (";" for the
// system search path of the port-driver host, ":" on Linux).

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// `path` with `folder` added as its last entry, after a separator unless the path is empty
// or already ends with one. The folder is added even when the path holds it already.
std::string appendPathEntry(std::string path, std::string_view folder, char separator);

// `path` without its first entry equal to `folder`, byte for byte, and without the separator
// that followed it; a separator left at the end goes too. Nothing when no entry equals it.
std::optional<std::string> removePathEntry(std::string path, std::string_view folder, char separator);

}  // namespace quillet

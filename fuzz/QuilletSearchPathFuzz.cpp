// Quillet's edits of a search path: adding the library's folder, removing it again.
// Properties: an added folder is the path's last entry; a folder that the path did not
// hold, added and removed, leaves the path as it was (but for a separator that ended it).

#include <string>

#include "FuzzInput.h"
#include "core/SearchPathText.h"
#include "host/PathList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const char separator = (input.byte() & 1) != 0 ? ':' : ';';
    const auto folderBytes = input.take(input.byte());
    const std::string folder(folderBytes.begin(), folderBytes.end());
    const std::string path(input.rest().begin(), input.rest().end());

    (void)quillet::folderOfFileName(path);
    const std::string added = quillet::appendPathEntry(path, folder, separator);
    fuzz::require(added.ends_with(folder));
    if (folder.empty() || folder.find(separator) != std::string::npos) return 0;
    if (quillet::removePathEntry(path, folder, separator)) return 0;
    const auto removed = quillet::removePathEntry(added, folder, separator);
    fuzz::require(removed.has_value());
    std::string expected = path;
    if (!expected.empty() && expected.back() == separator) expected.pop_back();
    fuzz::require(*removed == expected);
    return 0;
}

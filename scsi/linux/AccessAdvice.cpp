/*
 * Builds the message for a device file that cannot be opened: the path and error text, plus advice
 * for permission errors, naming the file's owning group when that group is not root.
 */
#include "linux/AccessAdvice.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace quillet {
namespace {

// The name of the group that owns the file; nothing when it cannot be found.
std::optional<std::string> owningGroup(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    // 4096 bytes hold the group entry's strings; an entry needing more makes getgrgid_r fail with
    // ERANGE, which gives nothing.
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    // found stays null when no group has that id, which counts as not found.
    if (::getgrgid_r(status.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    return std::string(found->gr_name);
}

}  // namespace

std::string accessAdvice(const std::filesystem::path& file, SystemError error) {
    auto text = "cannot open " + file.string() + ": " + std::strerror(error);
    // Any error other than EACCES or EPERM gets no advice.
    if (error != EACCES && error != EPERM) return text;
    auto group = owningGroup(file);
    // A file owned by group root, or by a group that cannot be found, gets the general advice
    // instead of a usermod hint.
    if (group && *group != "root") {
        return text + "; it belongs to group '" + *group + "': add the user to that group (usermod -aG " + *group +
               " USER, then log in again) or run the program as root";
    }
    return text + "; run the program as root or give the user access to it";
}

}  // namespace quillet

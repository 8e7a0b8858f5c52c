#include "linux/LibraryPathList.h"

#include "host/DebugOutput.h"
#include "host/PathList.h"
#include "linux/AccessAdvice.h"
#include "linux/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillet {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewListMode = 0644;

// The list as read: its text without the line end, whether it had one, and the file's mode,
// all of which a rewrite keeps.
struct ListFile {
    bool exists = false;
    std::string text;
    bool lineEnd = true;
    mode_t mode = kNewListMode;
};

// The list, an empty one when the file does not exist, or nothing when it cannot be read.
std::optional<ListFile> readList(const fs::path& list) {
    struct stat status {};
    ListFile file;
    file.exists = ::stat(list.c_str(), &status) == 0;
    if (!file.exists) {
        if (errno == ENOENT) return file;
        debugOutput(accessAdvice(list, errno));
        return std::nullopt;
    }
    auto bytes = readFileBytes(list);
    if (!bytes) {
        debugOutput(accessAdvice(list, bytes.error()));
        return std::nullopt;
    }
    file.text = std::move(*bytes);
    file.lineEnd = !file.text.empty() && file.text.back() == '\n';
    if (file.lineEnd) file.text.pop_back();
    file.mode = status.st_mode & 07777;
    return file;
}

bool writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes the list whole: into a new file beside it that then takes its name, so a reader
// sees the old list or the new one and never a part.
bool writeList(const fs::path& list, const ListFile& file) {
    std::error_code error;
    fs::create_directories(list.parent_path(), error);
    std::string hidden = ".";
    hidden.append(list.filename().string()).append(".XXXXXX");
    std::string temporary = (list.parent_path() / hidden).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        debugOutput(accessAdvice(list.parent_path(), errno));
        return false;
    }
    bool written =
        ::fchmod(fd, file.mode) == 0 && writeAll(fd, file.text + (file.lineEnd ? "\n" : "")) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), list.c_str()) != 0) {
        debugOutput(accessAdvice(list, errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> folderOfLibrary(std::string_view file) {
    auto slash = file.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::string(file.substr(0, slash == 0 ? 1 : slash));
}

bool addToLibraryPathList(const fs::path& list, std::string_view folder) {
    auto file = readList(list);
    if (!file) return false;
    file->text = appendPathEntry(std::move(file->text), folder, kLibraryPathSeparator);
    return writeList(list, *file);
}

bool removeFromLibraryPathList(const fs::path& list, std::string_view folder) {
    auto file = readList(list);
    if (!file) return false;
    if (!file->exists) return true;
    auto changed = removePathEntry(std::move(file->text), folder, kLibraryPathSeparator);
    if (!changed) return true;
    file->text = std::move(*changed);
    return writeList(list, *file);
}

}  // namespace quillet

/*
 * Names and writes the backup of a device's FRAM beside the image file. The name holds the device
 * and the local time, and a numbered suffix keeps it from matching any existing entry.
 */
#include "FramBackup.h"

#include <string>

#include "platform/FileReplace.h"

namespace functions {
namespace {

constexpr std::uint8_t kPavonaAddress = 0xBF;

}  // namespace

std::filesystem::path framBackupPath(const std::filesystem::path& image, std::uint8_t deviceAddress, std::time_t when) {
    const std::filesystem::path folder = image.has_parent_path() ? image.parent_path() : std::filesystem::path(".");
    const std::string device =
        deviceAddress == kPavonaAddress ? std::string("Pavona") : "ID" + std::to_string(deviceAddress & 0x7F);
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = "fram-backup-" + device + "-" + stamp;
    std::filesystem::path path = folder / (stem + ".fram");
    // symlink_status also counts a dangling link as taken; with the plain name taken, the next
    // name tried ends in "-2", then "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path)); ++n) {
        path = folder / (stem + "-" + std::to_string(n) + ".fram");
    }
    return path;
}

platform::Result<std::filesystem::path> keepFramBackup(const std::filesystem::path& image, std::uint8_t deviceAddress,
                                                       std::span<const std::uint8_t> fram) {
    auto backup = framBackupPath(image, deviceAddress, std::time(nullptr));
    if (auto written = platform::replaceFileWhole(backup, fram); !written) return platform::failure(written.error());
    return backup;
}

}  // namespace functions

#pragma once
// The backup a FRAM load keeps of the FRAM it is about to overwrite: a FRAM image file
// beside the technician's image, named by device and time, so it is found where the
// technician looks and never replaces another file.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>

#include "platform/Result.h"

namespace functions {

// "<folder of image>/fram-backup-ID5-20261217-113005.fram" ("Pavona" for the Pavona
// address), with "-2", "-3", ... before the extension while that name is taken.
std::filesystem::path framBackupPath(const std::filesystem::path& image, std::uint8_t deviceAddress, std::time_t when);

// Writes `fram` whole (platform/FileReplace.h) into a backup named for now beside `image`;
// the backup's path, or why it could not be written.
platform::Result<std::filesystem::path> keepFramBackup(const std::filesystem::path& image, std::uint8_t deviceAddress,
                                                       std::span<const std::uint8_t> fram);

}  // namespace functions

// The name of the backup a FRAM load keeps: beside the technician's image, by device and
// time, never the name of a file that is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "functions/FramBackup.h"
#include "platform/testing/TempFolder.h"

namespace functions {
namespace {

TEST(FramBackupTest, TheBackupGoesBesideTheImageNamedByDeviceAndTimeAndNeverOverAFile) {
    const platform::testing::TempFolder temp("zolvane-backup-test");
    const auto& folder = temp.path();
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t when = 1797507005;  // 2026-12-17 11:30:05 UTC
    const auto first = framBackupPath(folder / "new.fram", 0x85, when);
    EXPECT_EQ(first, folder / "fram-backup-ID5-20261217-113005.fram");
    std::ofstream(first) << "taken";
    EXPECT_EQ(framBackupPath(folder / "new.fram", 0x85, when), folder / "fram-backup-ID5-20261217-113005-2.fram");
    EXPECT_EQ(framBackupPath(folder / "new.fram", 0xBF, when).filename(), "fram-backup-Pavona-20261217-113005.fram");
    EXPECT_EQ(framBackupPath("new.fram", 0x8C, when),
              std::filesystem::path(".") / "fram-backup-ID12-20261217-113005.fram");
}

}  // namespace
}  // namespace functions

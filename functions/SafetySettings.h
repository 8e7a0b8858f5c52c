#pragma once
// The settings of the technician's safety net, in the profile's section "Safety": how long
// a download waits for its device's first greeting, and whether a FRAM load first keeps
// a backup of the FRAM and afterwards reads it back to compare. zolvane-cli overrides
// them for one run (--wait, --no-backup, --no-verify).

#include <chrono>

namespace functions {

inline constexpr const char* kSafetySection = "Safety";
inline constexpr const char* kGreetingWaitKey = "GreetingWaitSeconds";
inline constexpr const char* kBackupBeforeLoadKey = "BackupBeforeFramLoad";
inline constexpr const char* kVerifyAfterLoadKey = "VerifyAfterFramLoad";

inline constexpr std::chrono::seconds kDefaultGreetingWait{180};

// The longest wait for a boot loader's first greeting; the default for a value that is
// missing or not a positive number.
std::chrono::seconds greetingWait();
bool backupBeforeFramLoad();
bool verifyAfterFramLoad();

}  // namespace functions

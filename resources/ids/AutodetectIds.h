#pragma once
// Ids of the auto-detection dialog.

namespace ids {

inline constexpr unsigned kIddAutodetect = 148;
inline constexpr unsigned kIdcScanList = 233;
inline constexpr unsigned kIdcScanStatus = 234;
inline constexpr unsigned kIdcScanProgress = 235;

// Status line: starting, asking one id (a format with the id), and the scan's end.
inline constexpr unsigned kIdsScanStarting = 31037;
inline constexpr unsigned kIdsScanFinished = 31038;
inline constexpr unsigned kIdsScanningId = 31039;
// The scan stopped where the line was lost (a format with the id).
inline constexpr unsigned kIdsScanLineLost = 31046;

}  // namespace ids

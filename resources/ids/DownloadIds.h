#pragma once
// Ids of the firmware downloads into the controller, the network board and the PV module.

namespace ids {

inline constexpr unsigned kIdsDownloadDone = 31032;
inline constexpr unsigned kIdsPvDownloadCaption = 31034;
inline constexpr unsigned kIdsDownloadCaption = 31035;
// The PV monitor reported that the image it received failed its checksum test.
inline constexpr unsigned kIdsPvChecksumFailed = 31216;

// Wait window texts.
inline constexpr unsigned kIdsWaitBootLoader = 31206;
// The wait for the device's first greeting ran out (its seconds), or was cancelled.
inline constexpr unsigned kIdsGreetingTimedOut = 31085;
inline constexpr unsigned kIdsGreetingCancelled = 31086;
// An image file that was chosen but cannot be sent (the reason, which names it).
inline constexpr unsigned kIdsImageFileRefused = 31087;
// Cancel between two lines of an image (the image's number, the bytes sent, its length).
inline constexpr unsigned kIdsDownloadStoppedBetweenLines = 31090;
inline constexpr unsigned kIdsWaitPvMonitor = 31304;
inline constexpr unsigned kIdsPvMonitorFound = 31207;
inline constexpr unsigned kIdsWaitPvPrompt = 31208;
inline constexpr unsigned kIdsPvPreparing = 31209;

// Open-file dialogs: the first image of a two-stage download, and the second image or
// the PV image.
inline constexpr unsigned kIdsOpenFirstImageTitle = 32228;
inline constexpr unsigned kIdsOpenFirstImageFilter = 32229;
inline constexpr unsigned kIdsOpenImageTitle = 32226;
inline constexpr unsigned kIdsOpenImageFilter = 32227;

}  // namespace ids

#pragma once
// Ids of the resources and commands the application shell asks for.

namespace app {

// The program's own title; the class library reads it before the module is loaded.
inline constexpr unsigned kIdsAppTitle = 57344;
inline constexpr const char* kAppTitle = "Tarquil Jukebox Service Application";
inline constexpr const char* kRegistryKey = "Tarquil Jukebox";
inline constexpr const char* kResourceModuleName = "Tosquel.dll";

// Profile sections and values (strings of the module).
inline constexpr unsigned kIdsSectionDevice = 31008;
inline constexpr unsigned kIdsValueDeviceText = 31009;
inline constexpr unsigned kIdsValueModelName = 31036;
inline constexpr unsigned kIdsSectionPv = 31210;
inline constexpr unsigned kIdsValuePvTrigger = 31211;
inline constexpr unsigned kIdsValuePvMode = 31212;
inline constexpr unsigned kIdsValuePvPrompt = 31213;
inline constexpr unsigned kIdsValuePvHexAddress = 31214;
inline constexpr unsigned kIdsValuePvChecksum = 31215;

// Resources of the frame.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr unsigned kIdrToolbar = 113;
inline constexpr unsigned kIdrAccelerators = 144;
inline constexpr unsigned kIdiApp = 149;
inline constexpr const char* kPatternBitmap = "PATTERN";
inline constexpr unsigned kIddAbout = 100;

// Commands of the main frame.
inline constexpr unsigned kCmdInterface = 32202;
inline constexpr unsigned kCmdTraceWindow = 32212;
inline constexpr unsigned kCmdFramLoad = 32788;
inline constexpr unsigned kCmdFramSave = 32789;
inline constexpr unsigned kCmdReference = 32790;
inline constexpr unsigned kCmdEvents = 32791;
inline constexpr unsigned kCmdParameters = 32792;
inline constexpr unsigned kCmdControllerDownload = 32795;
inline constexpr unsigned kCmdFramMarker = 32796;
inline constexpr unsigned kCmdPvDownload = 32798;
inline constexpr unsigned kCmdSelfTest = 32800;
inline constexpr unsigned kCmdResetPasswords = 32801;
inline constexpr unsigned kCmdNetworkDownload = 32802;
inline constexpr unsigned kCmdAbout = 57664;
inline constexpr unsigned kCmdExit = 57665;

}  // namespace app

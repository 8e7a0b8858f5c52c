#pragma once
// Ids of the application shell's resources in the language module: the main frame's
// commands, menu, toolbar, accelerators and images, the general captions, and the
// templates and controls of the about box, the parameter dialog, the transfer progress
// and the wait window. The module's sources and the program's classes both use these
// names; the module's tests keep their own list of the numbers.

namespace ids {

// The module's file name and the program's own title, which the program knows before
// the module is loaded.
inline constexpr const char* kResourceModuleName = "Tosquel.dll";
inline constexpr unsigned kIdsAppTitle = 57344;
inline constexpr const char* kAppTitle = "Tarquil Jukebox Service Application";

// General captions.
inline constexpr unsigned kIdsAppCaption = 2;

// Resources of the main frame.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr unsigned kIdrToolbar = 113;
inline constexpr unsigned kIdrAccelerators = 144;
inline constexpr unsigned kIdiApp = 149;
inline constexpr const char* kPatternBitmap = "PATTERN";

// Commands of the main frame; each also names its status-bar prompt string.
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

// About box.
inline constexpr unsigned kIddAbout = 100;

// Transfer progress: bytes done and percentage, the bar, the time left; its Cancel
// button is IDCANCEL.
inline constexpr unsigned kIddTransferProgress = 137;
inline constexpr unsigned kIdcTransferBytes = 166;
inline constexpr unsigned kIdcTransferPercent = 167;
inline constexpr unsigned kIdcTransferBar = 168;
inline constexpr unsigned kIdcTransferTimeLeft = 169;

// Parameter dialog: the device on the line, its model, and the auto-detection button.
inline constexpr unsigned kIddParameters = 140;
inline constexpr unsigned kIdcParamModel = 191;
inline constexpr unsigned kIdcParamDevice = 192;
inline constexpr unsigned kIdcParamAutodetect = 231;
// The value the reset of the operator panel's passwords sends (four digits).
inline constexpr unsigned kIdcParamResetValue = 232;
// Its refusal of a device text (a format with the text), and the box of a failed store
// (the reason follows it).
inline constexpr unsigned kIdsParamDeviceInvalid = 31047;
inline constexpr unsigned kIdsSettingsNotSaved = 31048;

// File > Exit while a modeless function runs (its short name): quit anyway?
inline constexpr unsigned kIdsConfirmExitWhileRunning = 31077;

// Wait window: its one text.
inline constexpr unsigned kIddWait = 152;
inline constexpr unsigned kIdcWaitText = 234;

}  // namespace ids

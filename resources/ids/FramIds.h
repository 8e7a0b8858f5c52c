#pragma once
// Ids of the FRAM access and of the reset of the operator panel's passwords.

namespace ids {

inline constexpr unsigned kIdsFramCaption = 31020;
inline constexpr unsigned kIdsFramLoadFailed = 31021;
inline constexpr unsigned kIdsFramSaveFailed = 31023;
inline constexpr unsigned kIdsFramSizeMismatch = 31033;
inline constexpr unsigned kIdsFramSaveTitle = 31024;
inline constexpr unsigned kIdsFramLoadTitle = 31025;
inline constexpr unsigned kIdsFramFileFilter = 31026;
inline constexpr unsigned kIdsFramWritten = 31006;
// The read reply did not hold the whole FRAM (bytes taken, FRAM size); nothing is saved.
inline constexpr unsigned kIdsFramReadIncomplete = 31027;
// The controller reported a FRAM size code other than 0, 1 or 2.
inline constexpr unsigned kIdsFramSizeUnknown = 31028;
// An image file that cannot be loaded: missing (its path), not readable as a file (the
// reason, which names it), not 512 or 2048 bytes long (its path and length).
inline constexpr unsigned kIdsFramFileMissing = 31070;
inline constexpr unsigned kIdsFramFileUnreadable = 31071;
inline constexpr unsigned kIdsFramFileWrongSize = 31072;
// A save that succeeded (the bytes and the path). 31023, a save that failed, gets the
// reason, which names the file.
inline constexpr unsigned kIdsFramSaved = 31073;
// A load's safety net: the backup could not be written (the reason); the load read back
// and compared (the backup's sentence); the read-back differs (bytes, FRAM size, first
// address, what to do); a load that stopped part-way (bytes written, FRAM size, what to
// do); what to do: load the backup (its path, twice), or without a backup load again.
inline constexpr unsigned kIdsFramBackupFailed = 31078;
inline constexpr unsigned kIdsFramWrittenVerified = 31079;
inline constexpr unsigned kIdsFramVerifyFailed = 31080;
inline constexpr unsigned kIdsFramPartlyWritten = 31081;
inline constexpr unsigned kIdsFramRestoreFromBackup = 31082;
inline constexpr unsigned kIdsFramNoBackupToRestore = 31083;
inline constexpr unsigned kIdsFramBackupKept = 31084;

inline constexpr unsigned kIdsConfirmMarker = 32793;
inline constexpr unsigned kIdsMarkerWritten = 32797;

inline constexpr unsigned kIdsConfirmPasswordReset = 31040;
inline constexpr unsigned kIdsPasswordsReset = 31041;
// The reset value in the settings is not four digits (the value); nothing is sent.
inline constexpr unsigned kIdsPasswordResetValueInvalid = 31044;
// The parameter dialog refuses a reset value that is not four digits.
inline constexpr unsigned kIdsPasswordResetValueRule = 31045;

}  // namespace ids

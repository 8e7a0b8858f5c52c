// Texts of the diagnostic and maintenance functions: confirmations, results, file
// dialogs and the error box every function window shows when the controller line fails.

#include "ModuleParts.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/ReferenceIds.h"
#include "resources/ids/FramIds.h"

namespace tosquel {
namespace {

// Each entry pairs a string id with its text, and the order of the entries here does not matter:
// allStrings in table.cpp joins this array with the other string arrays and sorts the whole by id.
// The %s, %i and %c fields are printf-style placeholders that the caller fills in the order they
// appear; kIdsFramVerifyFailed, for example, takes the count of differing bytes, the total size,
// the first differing address and then a further text. A blank line ("\n\n") separates each
// message from the advice after it, and kIdsFramBackupKept starts with its own blank line so it
// can fill a trailing %s such as that of kIdsFramWrittenVerified.
constexpr ResString kStrings[] = {
    // Confirmations (caption 31016).
    {ids::kIdsConfirmCaption, "Please Confirm"},
    {ids::kIdsConfirmReferenceWrite,
     "Write the shown reference positions into the controller?\n\nThe mechanics use the new "
     "values from the next movement on. Wrong values can make the picker miss discs."},
    {ids::kIdsConfirmResetEventCounters,
     "Reset all event counters in the controller to zero?\n\nThe old counts cannot be "
     "restored. Copy them to the clipboard first if you need them."},
    {ids::kIdsConfirmClearTraceBuffer,
     "Clear the controller's trace buffer?\n\nThe recorded events are lost. Copy them to the "
     "clipboard first if you need them."},
    {ids::kIdsReferenceEntryRefused, "%s: \"%s\" is not a whole number from %i to %i."},
    {ids::kIdsReferenceNothingWritten, "%s Nothing has been written.\n\nCorrect the value, then press Write again."},
    {ids::kIdsReferenceOffsetKept, "%s The offset last read or stepped, %i, is written in its place."},
    {ids::kIdsReferenceReadBackSame, "They were read back and are the same."},
    {ids::kIdsReferenceReadBackDiffers,
     "The reference positions were written, but read back the controller holds other values: "
     "%s.\n\nWrite again; if the values still differ, check the controller."},
    {ids::kIdsConfirmPasswordReset,
     "Reset all passwords of the jukebox's operator panel?\n\nThe current panel passwords stop "
     "working. Set new ones at the panel afterwards."},
    {ids::kIdsPasswordResetValueInvalid,
     "The password reset value in the settings (\"%s\") is not four digits. Nothing has been "
     "sent.\n\nEnter the value under Settings > Parameters."},
    {ids::kIdsPasswordResetValueRule,
     "The password reset value must be four digits, for example 6381. It is the value the "
     "jukebox's service instructions give for resetting the operator panel's passwords."},
    {ids::kIdsConfirmMarker,
     "Write the service marker into the controller's FRAM?\n\nDo this only when the service "
     "instructions ask for it."},

    // The event display's gate value when the reply held none.
    {ids::kIdsGateValueUnreadable, "unreadable"},

    // Results (caption 2).
    {ids::kIdsFramWritten, "The FRAM image has been written into the controller."},
    {ids::kIdsPasswordsReset, "The operator panel passwords have been reset."},
    {ids::kIdsMarkerWritten, "The service marker has been written into the FRAM."},

    // FRAM access errors (caption 31020) and its file dialogs.
    {ids::kIdsFramCaption, "FRAM Access"},
    {ids::kIdsFramLoadFailed,
     "No file was loaded: the selection was cancelled, or the file could not be read or does "
     "not have the expected size.\n\nThe function has ended. A device left waiting for a "
     "download must be switched off and on again."},
    {ids::kIdsFramSaveFailed,
     "The FRAM data could not be saved: %s.\n\nAn existing file was left as it was; the data "
     "read from the controller has been discarded. Save again into another file or folder."},
    {ids::kIdsFramFileMissing,
     "The file %s does not exist. Nothing has been written into the FRAM.\n\nCheck the "
     "folder and the name, then load again."},
    {ids::kIdsFramFileUnreadable,
     "The file cannot be loaded as a FRAM image: %s. Nothing has been written into the FRAM."},
    {ids::kIdsFramFileWrongSize,
     "The file %s holds %s bytes; a FRAM image holds 512 or 2048 bytes. Nothing has been "
     "written into the FRAM.\n\nChoose an image that was saved from a controller's FRAM."},
    {ids::kIdsFramSaved, "The FRAM image (%i bytes) has been saved in %s."},
    {ids::kIdsFramBackupFailed,
     "The FRAM could not be backed up before the load: %s. Nothing has been written.\n\nMove the "
     "image into a folder that can be written, or load without a backup (zolvane-cli fram load "
     "--no-backup)."},
    {ids::kIdsFramWrittenVerified,
     "The FRAM image has been written into the controller, read back and found the same.%s"},
    {ids::kIdsFramBackupKept, "\n\nThe FRAM as it was before is kept in %s."},
    {ids::kIdsFramVerifyFailed,
     "The FRAM read back after the load differs from the image in %i of its %i bytes, the first at "
     "address %i.\n\n%s"},
    {ids::kIdsFramPartlyWritten,
     "The FRAM is partly written: the first %i of its %i bytes hold the new image, the rest is as "
     "it was.\n\n%s"},
    {ids::kIdsFramRestoreFromBackup,
     "To restore the FRAM as it was, load the backup %s (Maintenance > Load FRAM from file, or: "
     "zolvane-cli fram load %s)."},
    {ids::kIdsFramNoBackupToRestore,
     "No backup was kept: load the image again to complete the FRAM, or an image saved before."},
    {ids::kIdsFramSizeMismatch,
     "The file's size does not match the FRAM size of this controller. Nothing has been "
     "written.\n\nChoose an image that was saved from a controller of the same kind."},
    {ids::kIdsFramReadIncomplete,
     "The controller's reply held only %i of the %i bytes of its FRAM, or damaged data. "
     "Nothing has been saved; an existing file was left as it was.\n\nRetry the save; if "
     "it fails again, check the cable."},
    {ids::kIdsFramSizeUnknown,
     "The controller reported a FRAM size this program does not know. Nothing has been read "
     "or written."},
    {ids::kIdsFramSaveTitle, "Save FRAM Image"},
    {ids::kIdsFramLoadTitle, "Load FRAM Image"},
    {ids::kIdsFramFileFilter, "FRAM images (*.fram;*.bin)|*.fram;*.bin|All files (*.*)|*.*||"},

    // Auto-detection status line.
    {ids::kIdsScanStarting, "Scanning the serial line for controllers..."},
    {ids::kIdsScanFinished,
     "Scan complete. Select a controller and press OK. If the list is empty, check the cable, "
     "the port and the power."},
    {ids::kIdsScanningId, "Asking device ID %i (scanning IDs 0 to 15)..."},
    {ids::kIdsScanLineLost,
     "Scan stopped at device ID %i: the serial port has gone. The list shows what was found before it. "
     "Reconnect, then scan again."},

    // Error box of the function windows (caption 32231). 32233 gets the two status
    // characters of the rejected reply.
    {ids::kIdsLineFailureCaption, "Communication Error"},
    {ids::kIdsLineFailureChecksum,
     "The reply from the controller had a wrong checksum.\n\nCheck the cable and its "
     "connectors. Retry repeats the request."},
    {ids::kIdsLineFailureStatus,
     "The controller rejected the request with status %c%c.\n\nCheck the device address and "
     "model under Settings > Parameters. Retry repeats the request."},
    {ids::kIdsLineFailureWrongForm,
     "The controller answered in the %s form, but the model %s is asked in the %s form: the model "
     "setting is likely wrong.\n\nChoose the controller's model under Settings > Parameters (the "
     "auto-detection there shows it). Retry repeats the request."},
    {ids::kIdsLineFailureTimeout,
     "The device did not answer in time.\n\nCheck that it is switched on and connected, and "
     "that the serial port and the device address are set correctly."},
};

}  // namespace

// Returns a view of the static array without copying it, so the view never outlives its data;
// allStrings in table.cpp copies these entries into the sorted module table, next to the shell,
// profile, serial, download, self-test and event strings.
std::span<const ResString> functionStrings() { return kStrings; }

}  // namespace tosquel

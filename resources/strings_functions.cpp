// Texts of the diagnostic and maintenance functions: confirmations, results, file
// dialogs and the error box every function window shows when the controller line fails.

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    // Confirmations (caption 31016).
    {31016, "Please Confirm"},
    {31013,
     "Write the shown reference positions into the controller?\n\nThe mechanics use the new "
     "values from the next movement on. Wrong values can make the picker miss discs."},
    {31017,
     "Reset all event counters in the controller to zero?\n\nThe old counts cannot be "
     "restored. Copy them to the clipboard first if you need them."},
    {31018,
     "Clear the controller's trace buffer?\n\nThe recorded events are lost. Copy them to the "
     "clipboard first if you need them."},
    {31040,
     "Reset all passwords of the jukebox's operator panel?\n\nThe current panel passwords stop "
     "working. Set new ones at the panel afterwards."},
    {32793,
     "Write the service marker into the controller's FRAM?\n\nDo this only when the service "
     "instructions ask for it."},

    // Results (caption 2).
    {31006, "The FRAM image has been written into the controller."},
    {31041, "The operator panel passwords have been reset."},
    {32797, "The service marker has been written into the FRAM."},

    // FRAM access errors (caption 31020) and its file dialogs.
    {31020, "FRAM Access"},
    {31021,
     "No file was loaded: the selection was cancelled, or the file could not be read or does "
     "not have the expected size.\n\nThe function has ended. A device left waiting for a "
     "download must be switched off and on again."},
    {31023,
     "The FRAM data could not be saved: the selection was cancelled or the file could not be "
     "written.\n\nThe data read from the controller has been discarded."},
    {31033,
     "The file's size does not match the FRAM size of this controller. Nothing has been "
     "written.\n\nChoose an image that was saved from a controller of the same kind."},
    {31024, "Save FRAM Image"},
    {31025, "Load FRAM Image"},
    {31026, "FRAM images (*.fram;*.bin)|*.fram;*.bin|All files (*.*)|*.*||"},

    // Auto-detection status line.
    {31037, "Scanning the serial line for controllers..."},
    {31038,
     "Scan complete. Select a controller and press OK. If the list is empty, check the cable, "
     "the port and the power."},
    {31039, "Asking device ID %i (scanning IDs 0 to 15)..."},

    // Error box of the function windows (caption 32231). 32233 gets the two status
    // characters of the rejected reply.
    {32231, "Communication Error"},
    {32232,
     "The reply from the controller had a wrong checksum.\n\nCheck the cable and its "
     "connectors. Retry repeats the request."},
    {32233,
     "The controller rejected the request with status %c%c.\n\nCheck the device address and "
     "model under Settings > Parameters. Retry repeats the request."},
    {32234,
     "The device did not answer in time.\n\nCheck that it is switched on and connected, and "
     "that the serial port and the device address are set correctly."},
};

}  // namespace

std::span<const ResString> functionStrings() { return kStrings; }

}  // namespace tosquel

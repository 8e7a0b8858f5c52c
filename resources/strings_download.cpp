// Texts of the firmware downloads into the controller, the network board and the PV
// module.

#include "ModuleParts.h"
#include "resources/ids/DownloadIds.h"

namespace tosquel {
namespace {

// Each text with format fields takes its arguments in the order of those fields.
// kIdsGreetingTimedOut takes one integer, the seconds. kIdsImageFileRefused takes one string, the
// reason. kIdsDownloadStoppedBetweenLines takes three integers: the image file's number, the bytes
// sent and the file's size, for example 2, 4096 and 16384. Each filter is a list of description
// and pattern pairs, separated by '|' and closed by '||'. Both filters have the same text, so a
// change to the file types must be made in both.
constexpr ResString kStrings[] = {
    {ids::kIdsGreetingTimedOut,
     "The device did not answer within %i seconds: no boot loader greeted the tool. Nothing has "
     "been sent; the firmware is unchanged.\n\nCheck the device and model under Settings > "
     "Parameters, the port and the cable, and that the device is switched on, then start the "
     "download again."},
    {ids::kIdsImageFileRefused,
     "The image file cannot be sent: %s. Nothing of it has been sent.\n\nThe function has "
     "ended. A device left waiting for a download must be switched off and on again."},
    {ids::kIdsDownloadStoppedBetweenLines,
     "The download was stopped in image file %i, after %i of its %i bytes. The device's boot "
     "loader holds part of the new firmware and waits for the rest: switch the device off and "
     "on, then start the download again from the beginning."},
    {ids::kIdsGreetingCancelled,
     "The download was cancelled before any image was sent; the firmware is unchanged. A device "
     "that started its boot loader meanwhile runs its firmware again after it is switched off "
     "and on."},
    {ids::kIdsDownloadDone, "The firmware download has finished. The device is running its new firmware."},
    {ids::kIdsPvDownloadCaption, "PV Firmware Download"},
    {ids::kIdsDownloadCaption, "Firmware Download"},
    {ids::kIdsPvChecksumFailed,
     "The PV module reports that the firmware image failed its checksum test: the image "
     "file is damaged or was not received completely.\n\nThe PV module stays in its boot "
     "monitor. Start the PV download again with an intact image file; do not switch the "
     "module off before a download has passed the test."},

    // Wait window texts.
    {ids::kIdsWaitBootLoader,
     "Waiting for the boot loader to report ready...\nDo not switch off the device or unplug "
     "the cable."},
    {ids::kIdsWaitPvMonitor,
     "Waiting for the PV boot monitor...\nSwitch the PV module on or press its reset button "
     "now."},
    {ids::kIdsPvMonitorFound, "PV boot monitor found. Switching it to command mode..."},
    {ids::kIdsWaitPvPrompt, "Waiting for the PV monitor prompt..."},
    {ids::kIdsPvPreparing, "Preparing the PV module to receive the firmware image..."},

    // Open-file dialogs: 32228/32229 for the first image of a two-stage download,
    // 32226/32227 for the second one and for the PV image.
    {ids::kIdsOpenFirstImageTitle, "Open First Firmware Image (Loader)"},
    {ids::kIdsOpenFirstImageFilter, "Firmware images (*.hex;*.mot;*.s19)|*.hex;*.mot;*.s19|All files (*.*)|*.*||"},
    {ids::kIdsOpenImageTitle, "Open Firmware Image"},
    {ids::kIdsOpenImageFilter, "Firmware images (*.hex;*.mot;*.s19)|*.hex;*.mot;*.s19|All files (*.*)|*.*||"},
};

}  // namespace

// The span takes its length from the array, so adding an entry needs no count to change. It views
// static storage and stays valid for the whole run.
std::span<const ResString> downloadStrings() { return kStrings; }

}  // namespace tosquel

// Texts of the serial port and the trace window.

#include "ModuleParts.h"
#include "resources/ids/SerialIds.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    {ids::kIdsTraceTitle, "Trace Window"},
    {ids::kIdsTraceClear, "&Clear"},
    {ids::kIdsTraceHide, "&Hide"},
    {ids::kIdsPortOpenFailed,
     "The serial port could not be opened. It does not exist, or another program or "
     "another function window is using it.\n\nClose the other program or window, or choose "
     "another port under Settings > Interface, and try again."},
    {ids::kIdsLineErrorCaption, "Serial Line Error"},
    {ids::kIdsPortGone,
     "The serial port %s has gone: adapter unplugged?\nThe function has stopped. Reconnect the adapter and start the "
     "function again."},
    // Why the port could not be opened, under the general text; %s is the device.
    {ids::kIdsPortReasonMissing, "Device %s does not exist: is the adapter plugged in?"},
    {ids::kIdsPortReasonInUseBy, "Device %s is in use by %s: end that program, then try again"},
    {ids::kIdsPortReasonNotSerial, "Device %s is not a serial port"},
    // %s the device, then the system's reason.
    {ids::kIdsPortReasonSettingsRefused,
     "Device %s opened but did not take the line settings 9600 baud, 8N1 (%s): is it a serial port that works?"},
    // %s is the COM port's name.
    {ids::kIdsPortReasonNoDevice, "%s has no device: choose a port from COM1 to COM4"},
};

}  // namespace

std::span<const ResString> serialStrings() { return kStrings; }

}  // namespace tosquel

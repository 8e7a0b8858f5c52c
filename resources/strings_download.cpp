// Texts of the firmware downloads into the controller, the network board and the PV
// module.

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    {31032, "The firmware download has finished. The device is running its new firmware."},
    {31034, "PV Firmware Download"},
    {31035, "Firmware Download"},

    // Wait window texts.
    {31206,
     "Waiting for the boot loader to report ready...\nDo not switch off the device or unplug "
     "the cable."},
    {31304,
     "Waiting for the PV boot monitor...\nSwitch the PV module on or press its reset button "
     "now."},
    {31207, "PV boot monitor found. Switching it to command mode..."},
    {31208, "Waiting for the PV monitor prompt..."},
    {31209, "Preparing the PV module to receive the firmware image..."},

    // Open-file dialogs: 32228/32229 for the first image of a two-stage download,
    // 32226/32227 for the second one and for the PV image.
    {32228, "Open First Firmware Image (Loader)"},
    {32229, "Firmware images (*.hex;*.mot;*.s19)|*.hex;*.mot;*.s19|All files (*.*)|*.*||"},
    {32226, "Open Firmware Image"},
    {32227, "Firmware images (*.hex;*.mot;*.s19)|*.hex;*.mot;*.s19|All files (*.*)|*.*||"},
};

}  // namespace

std::span<const ResString> downloadStrings() { return kStrings; }

}  // namespace tosquel

// Names of the profile sections and values. They are stored in every technician's
// settings file: never rename them, or the settings saved by earlier versions are lost.
// Plain words only, so they are valid section and key names in any settings format.

#include "ModuleParts.h"
#include "resources/ids/ProfileIds.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    // Which controller the function windows talk to.
    {ids::kIdsSectionDevice, "Device"},
    {ids::kIdsValueDeviceText, "Address"},
    {ids::kIdsValueModelName, "Model"},

    // The serial port.
    {ids::kIdsSectionInterface, "Interface"},
    {ids::kIdsValuePort, "Port"},
    {ids::kIdsValueShowErrors, "ShowErrors"},

    // The texts that mark the stages of the PV boot monitor's dialogue.
    {ids::kIdsSectionPv, "PVDownload"},
    {ids::kIdsValuePvTrigger, "StartTrigger"},
    {ids::kIdsValuePvMode, "ModeReply"},
    {ids::kIdsValuePvPrompt, "Prompt"},
    {ids::kIdsValuePvHexAddress, "ReadyReply"},
    {ids::kIdsValuePvChecksum, "PassedReply"},

    // The value sent with the reset of the operator panel's passwords.
    {ids::kIdsSectionMaintenance, "Maintenance"},
    {ids::kIdsValuePasswordReset, "PanelPasswordResetValue"},
};

}  // namespace

std::span<const ResString> profileStrings() { return kStrings; }

}  // namespace tosquel

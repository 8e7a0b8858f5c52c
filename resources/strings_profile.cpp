// Names of the profile sections and values. They are stored in every technician's
// settings file: never rename them, or the settings saved by earlier versions are lost.
// Plain words only, so they are valid section and key names in any settings format.

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    // Which controller the function windows talk to.
    {31008, "Device"},
    {31009, "Address"},
    {31036, "Model"},

    // The serial port.
    {31014, "Interface"},
    {31015, "Port"},
    {31019, "ShowErrors"},

    // The texts that mark the stages of the PV boot monitor's dialogue.
    {31210, "PVDownload"},
    {31211, "StartTrigger"},
    {31212, "ModeReply"},
    {31213, "Prompt"},
    {31214, "ReadyReply"},
    {31215, "PassedReply"},

    // The value sent with the reset of the operator panel's passwords.
    {31042, "Maintenance"},
    {31043, "PanelPasswordResetValue"},
};

}  // namespace

std::span<const ResString> profileStrings() { return kStrings; }

}  // namespace tosquel

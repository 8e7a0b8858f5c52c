// Texts of the application shell: the general captions, the application title and the
// prompts of the main frame's commands.

#include "ModuleParts.h"
#include "resources/ids/ShellIds.h"
#include "resources/ids/ReferenceIds.h"

namespace tosquel {
namespace {

// A command prompt is the status-bar text, then '\n' and the short tool-tip text; the
// ids are the command ids of the menu and the toolbar.
constexpr ResString kStrings[] = {
    {ids::kIdsAppCaption, "Tarquil Jukebox Service"},
    {ids::kIdsReferenceWritten, "The reference positions have been written to the controller."},
    {ids::kIdsReferenceIncomplete,
     "The controller's reply lacks part of the reference set. The values cannot be changed "
     "until the whole set has been read.\n\nRetry reads the set again."},
    {ids::kIdsAppTitle, "Tarquil Jukebox Service Application"},
    {ids::kIdsParamDeviceInvalid,
     "\"%s\" is not a device. Enter Pavona, or ID followed by a blank and a device ID from 0 to 15, for example "
     "\"ID 5\"."},
    {ids::kIdsSettingsNotSaved, "The settings could not be saved."},
    {ids::kIdsConfirmExitWhileRunning,
     "%s is still running. Quit anyway?\n\nThe function is stopped where it is: a FRAM load or a "
     "firmware download leaves the device partly written."},

    {ids::kCmdInterface, "Choose the serial port and whether serial line errors are reported\nInterface"},
    {ids::kCmdTraceWindow, "Show the bytes received on the serial line\nTrace window"},
    {ids::kCmdFramLoad, "Write a FRAM image file into the controller's FRAM\nLoad FRAM from file"},
    {ids::kCmdFramSave, "Read the controller's FRAM and save it in a FRAM image file\nSave FRAM to file"},
    {ids::kCmdReference, "Read and adjust the reference positions of the mechanics\nReference positions"},
    {ids::kCmdEvents, "Read the event counters, operation counters and trace buffer\nEvent counters"},
    {ids::kCmdParameters, "Choose the device address and the jukebox model\nParameters"},
    {ids::kCmdControllerDownload, "Download new firmware into the jukebox controller\nController firmware download"},
    {ids::kCmdFramMarker, "Write the service marker into the controller's FRAM\nWrite FRAM marker"},
    {ids::kCmdPvDownload, "Download new firmware into the PV module\nPV firmware download"},
    {ids::kCmdSelfTest, "Read the result of the controller's self test\nSelf test"},
    {ids::kCmdResetPasswords, "Reset the passwords of the jukebox's operator panel\nReset panel passwords"},
    {ids::kCmdNetworkDownload, "Download new firmware into the network board\nNetwork board firmware download"},
    {ids::kCmdAbout, "Show the program's name and version\nAbout"},
    {ids::kCmdExit, "Quit the application\nExit"},
};

}  // namespace

// Returns a view of the static array for allStrings in table.cpp, which copies and sorts it by id
// together with the other string arrays, so the mix of shell, reference and command ids here needs
// no order of its own. The form that kIdsParamDeviceInvalid asks for ("Pavona", or "ID " and a
// number from 0 to 15) is the same set of device choices the parameter combo box test expects in
// control 192.
std::span<const ResString> shellStrings() { return kStrings; }

}  // namespace tosquel

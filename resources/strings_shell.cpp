// Texts of the application shell: the general captions, the application title and the
// prompts of the main frame's commands.

#include "ModuleParts.h"

namespace tosquel {
namespace {

// A command prompt is the status-bar text, then '\n' and the short tool-tip text; the
// ids are the command ids of the menu and the toolbar.
constexpr ResString kStrings[] = {
    {2, "Tarquil Jukebox Service"},
    {3, "The reference positions have been written to the controller."},
    {57344, "Tarquil Jukebox Service Application"},

    {32202, "Choose the serial port and whether serial line errors are reported\nInterface"},
    {32212, "Show the bytes received on the serial line\nTrace window"},
    {32788, "Write a FRAM image file into the controller's FRAM\nLoad FRAM from file"},
    {32789, "Read the controller's FRAM and save it in a FRAM image file\nSave FRAM to file"},
    {32790, "Read and adjust the reference positions of the mechanics\nReference positions"},
    {32791, "Read the event counters, operation counters and trace buffer\nEvent counters"},
    {32792, "Choose the device address and the jukebox model\nParameters"},
    {32795, "Download new firmware into the jukebox controller\nController firmware download"},
    {32796, "Write the service marker into the controller's FRAM\nWrite FRAM marker"},
    {32798, "Download new firmware into the PV module\nPV firmware download"},
    {32800, "Read the result of the controller's self test\nSelf test"},
    {32801, "Reset the passwords of the jukebox's operator panel\nReset panel passwords"},
    {32802, "Download new firmware into the network board\nNetwork board firmware download"},
    {57664, "Show the program's name and version\nAbout"},
    {57665, "Quit the application\nExit"},
};

}  // namespace

std::span<const ResString> shellStrings() { return kStrings; }

}  // namespace tosquel

// The main frame's menu and its accelerator table. Commands that change the device
// (FRAM writes, password reset, downloads) get no shortcut, so no stray key press
// starts them.

#include <iterator>

#include "ModuleParts.h"
#include "resources/ids/ShellIds.h"

namespace tosquel {
namespace {

// Each entry's first field is 0 for a popup and 1 for the items that follow it up to the next
// popup. kPopup marks the six heads; kSeparator marks the two dividing lines, which have command 0
// and empty text.
constexpr std::uint32_t kPopup = kResMenuPopup;
constexpr std::uint32_t kSeparator = kResMenuSeparator;

// The text after a tab only displays the shortcut; kAccels below is what makes the key work. A
// letter changed here must change there too: Parameters shows Ctrl+P and is matched by {'P',
// kCtrl, ids::kCmdParameters}.
constexpr ResMenuItem kItems[] = {
    {0, kPopup, 0, "&File"},
    {1, 0, ids::kCmdExit, "E&xit\tAlt+F4"},

    {0, kPopup, 0, "&Settings"},
    {1, 0, ids::kCmdParameters, "&Parameters...\tCtrl+P"},
    {1, 0, ids::kCmdInterface, "&Interface...\tCtrl+I"},

    {0, kPopup, 0, "&Diagnostics"},
    {1, 0, ids::kCmdEvents, "&Event counters and trace buffer...\tCtrl+E"},
    {1, 0, ids::kCmdSelfTest, "&Self test...\tCtrl+D"},
    {1, 0, ids::kCmdReference, "&Reference positions...\tCtrl+R"},
    {1, kSeparator, 0, ""},
    {1, 0, ids::kCmdTraceWindow, "&Trace window\tCtrl+T"},

    {0, kPopup, 0, "&Maintenance"},
    {1, 0, ids::kCmdFramSave, "&Save FRAM to file..."},
    {1, 0, ids::kCmdFramLoad, "&Load FRAM from file..."},
    {1, 0, ids::kCmdFramMarker, "Write FRAM &marker..."},
    {1, kSeparator, 0, ""},
    {1, 0, ids::kCmdResetPasswords, "Reset operator panel &passwords..."},

    {0, kPopup, 0, "Do&wnload"},
    {1, 0, ids::kCmdControllerDownload, "&Controller firmware..."},
    {1, 0, ids::kCmdNetworkDownload, "&Network board firmware..."},
    {1, 0, ids::kCmdPvDownload, "&PV module firmware..."},

    {0, kPopup, 0, "&Help"},
    {1, 0, ids::kCmdAbout, "&About Tarquil Jukebox Service...\tF1"},
};

// std::size counts 23 entries: six popups, fifteen commands and two separators.
constexpr ResMenu kMenu{ids::kMainMenu, kItems, static_cast<std::uint32_t>(std::size(kItems))};

constexpr std::uint32_t kCtrl = kResAccelCtrl;
constexpr std::uint32_t kAlt = kResAccelAlt;

// There are eight keys, one for each tab text in kItems; the Maintenance and Download commands get
// none. kResKeyF1 + 3 matches the menu's Alt+F4 only where the key codes of F1 to F4 follow one
// another.
constexpr ResAccel kAccels[] = {
    {'P', kCtrl, ids::kCmdParameters}, {'I', kCtrl, ids::kCmdInterface},     {'E', kCtrl, ids::kCmdEvents},
    {'D', kCtrl, ids::kCmdSelfTest},   {'R', kCtrl, ids::kCmdReference},     {'T', kCtrl, ids::kCmdTraceWindow},
    {kResKeyF1, 0, ids::kCmdAbout},    {kResKeyF1 + 3, kAlt, ids::kCmdExit},
};

constexpr ResAccelTable kAccelTable{ids::kIdrAccelerators, kAccels, static_cast<std::uint32_t>(std::size(kAccels))};

}  // namespace

// Both return references to objects of static storage, so the references stay valid for the whole
// run.
const ResMenu& mainMenu() { return kMenu; }
const ResAccelTable& mainAccelerators() { return kAccelTable; }

}  // namespace tosquel

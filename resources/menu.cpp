// The main frame's menu and its accelerator table. Commands that change the device
// (FRAM writes, password reset, downloads) get no shortcut, so no stray key press
// starts them.

#include <iterator>

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr std::uint32_t kPopup = kResMenuPopup;
constexpr std::uint32_t kSeparator = kResMenuSeparator;

constexpr ResMenuItem kItems[] = {
    {0, kPopup, 0, "&File"},
    {1, 0, 57665, "E&xit\tAlt+F4"},

    {0, kPopup, 0, "&Settings"},
    {1, 0, 32792, "&Parameters...\tCtrl+P"},
    {1, 0, 32202, "&Interface...\tCtrl+I"},

    {0, kPopup, 0, "&Diagnostics"},
    {1, 0, 32791, "&Event counters and trace buffer...\tCtrl+E"},
    {1, 0, 32800, "&Self test...\tCtrl+D"},
    {1, 0, 32790, "&Reference positions...\tCtrl+R"},
    {1, kSeparator, 0, ""},
    {1, 0, 32212, "&Trace window\tCtrl+T"},

    {0, kPopup, 0, "&Maintenance"},
    {1, 0, 32789, "&Save FRAM to file..."},
    {1, 0, 32788, "&Load FRAM from file..."},
    {1, 0, 32796, "Write FRAM &marker..."},
    {1, kSeparator, 0, ""},
    {1, 0, 32801, "Reset operator panel &passwords..."},

    {0, kPopup, 0, "Do&wnload"},
    {1, 0, 32795, "&Controller firmware..."},
    {1, 0, 32802, "&Network board firmware..."},
    {1, 0, 32798, "&PV module firmware..."},

    {0, kPopup, 0, "&Help"},
    {1, 0, 57664, "&About Tarquil Jukebox Service...\tF1"},
};

constexpr ResMenu kMenu{"MainMenu", kItems, static_cast<std::uint32_t>(std::size(kItems))};

constexpr std::uint32_t kCtrl = kResAccelCtrl;
constexpr std::uint32_t kAlt = kResAccelAlt;

constexpr ResAccel kAccels[] = {
    {'P', kCtrl, 32792}, {'I', kCtrl, 32202}, {'E', kCtrl, 32791},   {'D', kCtrl, 32800},
    {'R', kCtrl, 32790}, {'T', kCtrl, 32212}, {kResKeyF1, 0, 57664}, {kResKeyF1 + 3, kAlt, 57665},
};

constexpr ResAccelTable kAccelTable{144, kAccels, static_cast<std::uint32_t>(std::size(kAccels))};

}  // namespace

const ResMenu& mainMenu() { return kMenu; }
const ResAccelTable& mainAccelerators() { return kAccelTable; }

}  // namespace tosquel

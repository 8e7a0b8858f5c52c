// Resources for the layer's own tests: a dialog with one control of every kind, a menu,
// an accelerator table, a two-image toolbar strip and a few strings.
#include "platform/ResourceFormat.h"

namespace {

// Ids 1, 2 and 100 are the ones the tests look up; 100 contains printf-style specifiers.
constexpr ResString kStrings[] = {
    {1, "First"},
    {2, "Caption"},
    {100, "Value %i of %s"},
};

// The list holds one control of each kind. List and combo boxes take their items from the text,
// one per newline, and ids 1 and 2 are the OK and Cancel buttons. The group flag on 20 starts the
// radio run that 21 and 22 continue, and 23 starts a new group.
constexpr ResControl kControls[] = {
    {10, kResStatic, 0, 4, 4, 60, 8, "Label"},
    {11, kResEdit, 0, 70, 4, 60, 12, ""},
    {12, kResEdit, kResStyleReadOnly, 70, 20, 60, 12, "fixed"},
    {20, kResRadio, kResStyleGroup, 4, 40, 40, 10, "A"},
    {21, kResRadio, 0, 4, 52, 40, 10, "B"},
    {22, kResRadio, 0, 4, 64, 40, 10, "C"},
    {23, kResCheckBox, kResStyleGroup, 50, 40, 40, 10, "Check"},
    {30, kResListBox, kResStyleOwnerDraw, 100, 40, 80, 60, ""},
    {31, kResListBox, 0, 190, 40, 80, 60, "one\ntwo\nthree"},
    {40, kResComboBox, 0, 4, 110, 80, 60, "Pavona\nID 0\nID 1\nID 12"},
    {41, kResDropList, 0, 90, 110, 80, 60, "Tessiva\nVarnis\nPellora"},
    {50, kResScrollBar, 0, 180, 110, 10, 14, ""},
    {51, kResProgress, 0, 200, 110, 60, 10, ""},
    {60, kResGroupBox, 0, 2, 36, 90, 44, "Group"},
    {1, kResDefButton, 0, 150, 150, 50, 14, "OK"},
    {2, kResPushButton, 0, 210, 150, 50, 14, "Cancel"},
};

constexpr ResControl kSmallControls[] = {
    {1, kResDefButton, 0, 10, 10, 50, 14, "OK"},
    {2, kResPushButton, 0, 70, 10, 50, 14, "Cancel"},
};

// The count for 501 is written as 2, so it has to follow kSmallControls by hand.
constexpr ResDialog kDialogs[] = {
    {500, "All controls", kResDialogModalFrame, 0, 0, 280, 170, kControls, sizeof kControls / sizeof kControls[0]},
    {501, "Small", kResDialogModalFrame, 0, 0, 130, 30, kSmallControls, 2},
};

// Level 0 entries are popups, and each level 1 entry belongs to the popup above it. The text after
// the tab in "&Run\tCtrl+R" names the shortcut that accelerator table 144 provides.
constexpr ResMenuItem kMenuItems[] = {
    {0, kResMenuPopup, 0, "&File"},  {1, 0, 700, "&Open"},        {1, kResMenuSeparator, 0, ""}, {1, 0, 57665, "E&xit"},
    {0, kResMenuPopup, 0, "&Tools"}, {1, 0, 701, "&Run\tCtrl+R"},
};

constexpr ResMenu kMenus[] = {{"TestMenu", kMenuItems, sizeof kMenuItems / sizeof kMenuItems[0]}};

// Ctrl+R sends command 701, the same command as the Tools/Run menu item.
constexpr ResAccel kAccels[] = {{'R', kResAccelCtrl, 701}};
constexpr ResAccelTable kAccelTables[] = {{144, kAccels, 1}};

// Two 16 x 15 images side by side: red on the left, blue on the right.
#define ROW "rrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbb"
// Fifteen copies of the 32-character row give 32 x 15 = 480 pixel keys, matching the width and
// height listed for bitmap 113.
constexpr const char kStrip[] = ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW ROW;
#undef ROW

// Each entry gives an id or a name, then width, height, a palette of key#RRGGBB pairs and the
// pixel keys row by row. PATTERN is found by name and has id 0.
constexpr ResBitmap kBitmaps[] = {
    {113, nullptr, 32, 15, "r#FF0000 b#0000FF", kStrip},
    {0, "PATTERN", 2, 2, "a#C0C0C0 . ", "a..a"},
    {114, nullptr, 2, 2, "a#C0C0C0", "a?aa"},  // malformed: '?' is no palette key
};

// The menu and accelerator table counts are written as 1 and must be changed when those arrays
// grow; the other counts are derived with sizeof.
constexpr ResourceTable kTable = {
    kResourceFormatVersion,
    kStrings,
    sizeof kStrings / sizeof kStrings[0],
    kDialogs,
    sizeof kDialogs / sizeof kDialogs[0],
    kMenus,
    1,
    kAccelTables,
    1,
    kBitmaps,
    sizeof kBitmaps / sizeof kBitmaps[0],
};

}  // namespace

// The function is exported unmangled with default visibility so it can be found by name in the
// built library. It returns the address of a static table that lives as long as the library stays
// loaded.
extern "C" __attribute__((visibility("default"))) const ResourceTable* zolvane_resource_table() { return &kTable; }

#pragma once
// The make-up of the language resource module. The module is a shared object that
// exports one C function, `zolvane_resource_table`, returning a pointer to a
// ResourceTable. Everything in it is constant data with static lifetime; the program
// copies nothing and frees nothing but the module itself.
//
// Texts are UTF-8. Ids are the numbers the program asks for; a menu and a bitmap may
// also be named ("MainMenu", "PATTERN").

#include <cstdint>

extern "C" {

struct ResString {
    std::uint32_t id;
    const char* text;
};

// Kinds of dialog controls.
enum ResControlKind : std::uint32_t {
    kResStatic = 1,      // static text
    kResEdit = 2,        // edit field
    kResPushButton = 3,  // push button
    kResDefButton = 4,   // default push button (Enter presses it)
    kResRadio = 5,       // radio button; kResStyleGroup starts a new group
    kResCheckBox = 6,
    kResGroupBox = 7,
    kResListBox = 8,
    kResComboBox = 9,    // combo box with an edit field
    kResDropList = 10,   // combo box with a drop-down list only
    kResScrollBar = 11,  // vertical scroll bar (used as a spin button)
    kResProgress = 12,   // progress bar
};

// Style bits of a control; which apply depends on the kind.
enum ResControlStyle : std::uint32_t {
    kResStyleGroup = 0x0001,      // first control of a group (radio groups, tab order)
    kResStyleReadOnly = 0x0002,   // edit: read only
    kResStyleOwnerDraw = 0x0004,  // list box: owner-drawn rows of fixed height
    kResStyleHScroll = 0x0008,    // list box: horizontal scroll bar
    kResStyleRight = 0x0010,      // static/edit: text aligned right
    kResStyleCenter = 0x0020,     // static: text centred
    kResStyleSort = 0x0040,       // list/combo box: sorted items
    kResStyleHidden = 0x0080,     // not visible at creation
    kResStyleDisabled = 0x0100,   // disabled at creation
    kResStyleNumber = 0x0200,     // edit: digits only
    kResStyleMultiLine = 0x0400,  // edit/static: several lines
    kResStyleSunken = 0x0800,     // static: sunken frame
    kResStyleNoSel = 0x1000,      // list box: no selection (display only)
};

// Rectangles are in dialog units (a quarter of the average character width, an eighth
// of the character height), as dialog templates are laid out.
struct ResControl {
    std::uint32_t id;  // control id; 0xFFFF for static texts nobody addresses
    std::uint32_t kind;
    std::uint32_t style;
    std::int16_t x, y, cx, cy;
    const char* text;  // caption; for list/combo boxes the initial items, '\n'-separated
};

// Dialog style bits.
enum ResDialogStyle : std::uint32_t {
    kResDialogModalFrame = 0x0001,  // caption and close box, no sizing
    kResDialogSystemMenu = 0x0002,
    kResDialogCentered = 0x0004,
};

struct ResDialog {
    std::uint32_t id;
    const char* caption;
    std::uint32_t style;
    std::int16_t x, y, cx, cy;  // dialog units
    const ResControl* controls;
    std::uint32_t controlCount;
};

// A menu is a flat list: depth 0 entries are the bar's pop-ups, depth 1 their items.
enum ResMenuFlags : std::uint32_t {
    kResMenuPopup = 0x01,
    kResMenuSeparator = 0x02,
};

struct ResMenuItem {
    std::uint32_t depth;
    std::uint32_t flags;
    std::uint32_t command;  // 0 for pop-ups and separators
    const char* text;       // '&' marks the mnemonic; '\t' precedes the shortcut text
};

struct ResMenu {
    const char* name;
    const ResMenuItem* items;
    std::uint32_t itemCount;
};

enum ResAccelModifiers : std::uint32_t {
    kResAccelCtrl = 0x01,
    kResAccelShift = 0x02,
    kResAccelAlt = 0x04,
};

// Keys: printable ASCII upper-case letters and digits stand for themselves;
// function keys are kResKeyF1 + n.
enum ResKey : std::uint32_t {
    kResKeyF1 = 0x100,
};

struct ResAccel {
    std::uint32_t key;
    std::uint32_t modifiers;
    std::uint32_t command;
};

struct ResAccelTable {
    std::uint32_t id;
    const ResAccel* entries;
    std::uint32_t count;
};

// A bitmap or icon as pixel art: `rows` holds height rows of width characters each,
// every character a key of `palette`, which lists "c#RRGGBB" entries separated by
// blanks; the key '.' in the palette may be given as "." alone for transparent.
struct ResBitmap {
    std::uint32_t id;  // 0 when the bitmap is named
    const char* name;  // nullptr when the bitmap has an id
    std::uint32_t width, height;
    const char* palette;
    const char* rows;  // height * width characters, no separators
};

struct ResourceTable {
    std::uint32_t formatVersion;  // kResourceFormatVersion
    const ResString* strings;
    std::uint32_t stringCount;
    const ResDialog* dialogs;
    std::uint32_t dialogCount;
    const ResMenu* menus;
    std::uint32_t menuCount;
    const ResAccelTable* accelTables;
    std::uint32_t accelTableCount;
    const ResBitmap* bitmaps;  // bitmaps and icons
    std::uint32_t bitmapCount;
};

inline constexpr std::uint32_t kResourceFormatVersion = 1;

// Exported by the module.
const ResourceTable* zolvane_resource_table();
}

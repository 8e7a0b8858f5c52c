// Dialog template of the serial interface configuration.

#include "DialogLayout.h"
#include "ModuleParts.h"

namespace tosquel {
namespace {

using namespace layout;

// COM1 to COM4 (105 to 108) are one radio group; 170 switches the error boxes of the
// serial port on and off.
constexpr ResControl kInterface[] = {
    groupBox("Serial port", 7, 7, 100, 70),
    control(105, kResRadio, kResStyleGroup, 16, 20, 60, 10, "COM&1"),
    control(106, kResRadio, 0, 16, 33, 60, 10, "COM&2"),
    control(107, kResRadio, 0, 16, 46, 60, 10, "COM&3"),
    control(108, kResRadio, 0, 16, 59, 60, 10, "COM&4"),
    control(170, kResCheckBox, kResStyleGroup, 7, 84, 110, 10, "&Show serial line errors"),
    defaultButton(kIdOk, "OK", 123, 7),
    button(kIdCancel, "Cancel", 123, 25),
};

constexpr ResDialog kDialogs[] = {
    dialog(101, "Interface", 180, 102, kInterface),
};

}  // namespace

std::span<const ResDialog> serialDialogs() { return kDialogs; }

}  // namespace tosquel

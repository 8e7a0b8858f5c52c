// Dialog template of the serial interface configuration.

#include "DialogLayout.h"
#include "ModuleParts.h"
#include "resources/ids/SerialIds.h"

namespace tosquel {
namespace {

using namespace layout;

// COM1 to COM4 (105 to 108) are one radio group; beside each, the device it leads to
// (111 to 114: a path such as /dev/ttyUSB0, a /dev/serial/by-id name, or a "sim:" line).
// 170 switches the error boxes of the serial port on and off.
constexpr ResControl kInterface[] = {
    groupBox("Serial port and its device", 7, 7, 206, 84),
    control(ids::kIdcCom1, kResRadio, kResStyleGroup, 16, 21, 34, 10, "COM&1"),
    control(ids::kIdcCom1 + 1, kResRadio, 0, 16, 38, 34, 10, "COM&2"),
    control(ids::kIdcCom1 + 2, kResRadio, 0, 16, 55, 34, 10, "COM&3"),
    control(ids::kIdcCom1 + 3, kResRadio, 0, 16, 72, 34, 10, "COM&4"),
    control(ids::kIdcComDevice1, kResComboBox, 0, 54, 19, 150, kComboHeight, ""),
    control(ids::kIdcComDevice1 + 1, kResComboBox, 0, 54, 36, 150, kComboHeight, ""),
    control(ids::kIdcComDevice1 + 2, kResComboBox, 0, 54, 53, 150, kComboHeight, ""),
    control(ids::kIdcComDevice1 + 3, kResComboBox, 0, 54, 70, 150, kComboHeight, ""),
    control(ids::kIdcShowErrors, kResCheckBox, kResStyleGroup, 7, 98, 110, 10, "&Show serial line errors"),
    defaultButton(kIdOk, "OK", 220, 7),
    button(kIdCancel, "Cancel", 220, 25),
};

constexpr ResDialog kDialogs[] = {
    dialog(ids::kIddInterface, "Interface", 277, 116, kInterface),
};

}  // namespace

std::span<const ResDialog> serialDialogs() { return kDialogs; }

}  // namespace tosquel

// Dialog templates of the application shell: about box, transfer progress, parameters
// and the wait window.

#include "DialogLayout.h"
#include "ModuleParts.h"
#include "resources/ids/ShellIds.h"

namespace tosquel {
namespace {

using namespace layout;

constexpr ResControl kAbout[] = {
    label("Tarquil Jukebox Service Application", 10, 10, 180, 8, kResStyleCenter),
    label("Version 0.1", 10, 22, 180, 8, kResStyleCenter),
    label("Service tool for disc jukeboxes: device detection, diagnostics, reference "
          "positions, FRAM access and firmware download over the serial line.",
          10, 38, 180, 32, kResStyleCenter | kResStyleMultiLine),
    defaultButton(kIdOk, "OK", 75, 76),
};

// Transfer progress: bytes done (166) and percentage (167), the bar (168) and the time
// left (169), filled by the program; Cancel works only while the owner allows it.
constexpr ResControl kTransferProgress[] = {
    label("Bytes transferred:", 7, 9, 76),
    control(ids::kIdcTransferBytes, kResStatic, kResStyleRight | kResStyleSunken, 86, 7, 56, kEditHeight, "0"),
    label("Done:", 7, 25, 76),
    control(ids::kIdcTransferPercent, kResStatic, kResStyleRight | kResStyleSunken, 86, 23, 56, kEditHeight, "0"),
    label("%", 146, 25, 10),
    control(ids::kIdcTransferBar, kResProgress, 0, 7, 41, 186, 10, ""),
    control(ids::kIdcTransferTimeLeft, kResStatic, 0, 7, 60, 120, 8, ""),
    button(kIdCancel, "Cancel", 143, 57),
};

// Parameters: the device on the line (192) and its model (191). The items are the
// choices the program understands; the device box also takes any "ID n" typed in.
constexpr ResControl kParameters[] = {
    label("&Device:", 7, 10, 44),
    control(ids::kIdcParamDevice, kResComboBox, kResStyleGroup, 54, 8, 96, kComboHeight,
            "Pavona\nID 0\nID 1\nID 2\nID 3\nID 4\nID 5\nID 6\nID 7\nID 8\nID 9\nID 10\n"
            "ID 11\nID 12\nID 13\nID 14\nID 15"),
    label("&Model:", 7, 28, 44),
    control(ids::kIdcParamModel, kResDropList, kResStyleGroup, 54, 26, 96, kComboHeight, "Tessiva\nVarnis\nPellora"),
    button(ids::kIdcParamAutodetect, "&Auto-detect...", 54, 46, 96),
    label("Pass&word reset value:", 7, 68, 86),
    control(ids::kIdcParamResetValue, kResEdit, kResStyleGroup, 96, 66, 30, kEditHeight, ""),
    defaultButton(kIdOk, "OK", 163, 8),
    button(kIdCancel, "Cancel", 163, 26),
};

// Wait window: one text (234) set by the program, and Cancel, which asks the owner to
// stop waiting; only the owner closes it.
constexpr ResControl kWait[] = {
    control(ids::kIdcWaitText, kResStatic, kResStyleCenter | kResStyleMultiLine, 10, 10, 200, 32, ""),
    button(kIdCancel, "Cancel", 85, 46),
};

constexpr ResDialog kDialogs[] = {
    dialog(ids::kIddAbout, "About Tarquil Jukebox Service", 200, 97, kAbout),
    // No close box: only its owner ends a transfer.
    dialog(ids::kIddTransferProgress, "Transfer in Progress", 200, 78, kTransferProgress,
           kResDialogModalFrame | kResDialogCentered),
    dialog(ids::kIddParameters, "Parameters", 220, 86, kParameters),
    dialog(ids::kIddWait, "Please Wait", 220, 68, kWait),
};

}  // namespace

std::span<const ResDialog> shellDialogs() { return kDialogs; }

}  // namespace tosquel

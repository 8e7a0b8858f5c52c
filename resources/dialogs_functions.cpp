// Dialog templates of the diagnostic functions: event display, self test and
// auto-detection.

#include "DialogLayout.h"
#include "ModuleParts.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/SelfTestIds.h"
#include "resources/ids/AutodetectIds.h"

namespace tosquel {
namespace {

using namespace layout;

// Event display. Left: the trace buffer (183) and the description of the selected code
// (186). Right: operation counters (182), gate value (192) and the event counters by
// module (184, 105 to 109). Bottom: the four actions and Close.
constexpr int kEventRow0 = 121;
// Each event-counter row sits 16 units below the last, starting at kEventRow0 (121), and its label
// is 2 units lower so the text lines up with its drop list: the Lift list lands at 121 + 80 = 201
// and its label at 203. The five bottom buttons are 6 units apart (7 + 100 + 6 = 113, 113 + 92 + 6
// = 211, and so on). Close ends at 351 + 42 = 393, the same right edge as the counter box (245 +
// 148). Moving or widening one button means shifting every button after it.
constexpr ResControl kEventDisplay[] = {
    label("&Trace buffer (newest last):", 7, 7, 230),
    control(ids::kIdcTraceBuffer, kResListBox, kResStyleHScroll, 7, 17, 230, 145, ""),
    label("Description of the selected code:", 7, 168, 230),
    control(ids::kIdcEventDescription, kResEdit, kResStyleReadOnly | kResStyleMultiLine, 7, 178, 230, 43, ""),

    label("&Operation counters:", 245, 7, 148),
    control(ids::kIdcOperationCounters, kResListBox, 0, 245, 17, 148, 70, ""),
    label("Gate value:", 245, 94, 48),
    control(ids::kIdcGateValue, kResStatic, kResStyleRight | kResStyleSunken, 296, 92, 40, kEditHeight, ""),

    groupBox("Event counters", 245, 108, 148, 113),
    label("Door:", 252, kEventRow0 + 2, 56),
    control(ids::kIdcEventsDoor, kResDropList, 0, 310, kEventRow0, 76, kComboHeight, ""),
    label("Drive loader:", 252, kEventRow0 + 18, 56),
    control(ids::kIdcEventsDriveLoader, kResDropList, 0, 310, kEventRow0 + 16, 76, kComboHeight, ""),
    label("Mail slot:", 252, kEventRow0 + 34, 56),
    control(ids::kIdcEventsMailSlot, kResDropList, 0, 310, kEventRow0 + 32, 76, kComboHeight, ""),
    label("Switch:", 252, kEventRow0 + 50, 56),
    control(ids::kIdcEventsSwitch, kResDropList, 0, 310, kEventRow0 + 48, 76, kComboHeight, ""),
    label("Picker:", 252, kEventRow0 + 66, 56),
    control(ids::kIdcEventsPicker, kResDropList, 0, 310, kEventRow0 + 64, 76, kComboHeight, ""),
    label("Lift:", 252, kEventRow0 + 82, 56),
    control(ids::kIdcEventsLift, kResDropList, 0, 310, kEventRow0 + 80, 76, kComboHeight, ""),

    button(ids::kIdcResetEventCounters, "Reset &event counters...", 7, 230, 100),
    button(ids::kIdcClearTraceBuffer, "Clear trace &buffer...", 113, 230, 92),
    button(ids::kIdcReadAgain, "&Read again", 211, 230, 52),
    button(ids::kIdcCopyToClipboard, "&Copy to clipboard", 269, 230, 76),
    defaultButton(kIdOk, "Close", 351, 230, 42),
};

// Self test: the result text (206) and the seven values the controller reports with it.
constexpr int kSelfTestRow0 = 27;
// The seven value rows follow the event display's pattern: a 16-unit step from kSelfTestRow0 (27),
// with labels 2 units below their fields. The last field, Fault code, therefore sits at 27 + 96 =
// 123. All value fields are read-only and right-aligned, so the program fills them and the user
// cannot edit them. The Result field spans 50 to 236, leaving a 7-unit margin inside the 243-unit
// dialog width.
constexpr ResControl kSelfTest[] = {
    label("Result:", 7, 9, 40),
    control(ids::kIdcSelfTestResult, kResEdit, kResStyleReadOnly, 50, 7, 186, kEditHeight, ""),
    label("Test value 1:", 7, kSelfTestRow0 + 2, 84),
    control(ids::kIdcSelfTestValue1, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0, 56, kEditHeight,
            ""),
    label("Test value 2:", 7, kSelfTestRow0 + 18, 84),
    control(ids::kIdcSelfTestValue2, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 16, 56,
            kEditHeight, ""),
    label("Test count 1:", 7, kSelfTestRow0 + 34, 84),
    control(ids::kIdcSelfTestCount1, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 32, 56,
            kEditHeight, ""),
    label("Test count 2:", 7, kSelfTestRow0 + 50, 84),
    control(ids::kIdcSelfTestCount2, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 48, 56,
            kEditHeight, ""),
    label("Deviation 1:", 7, kSelfTestRow0 + 66, 84),
    control(ids::kIdcSelfTestDeviation1, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 64, 56,
            kEditHeight, ""),
    label("Deviation 2:", 7, kSelfTestRow0 + 82, 84),
    control(ids::kIdcSelfTestDeviation2, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 80, 56,
            kEditHeight, ""),
    label("Fault code:", 7, kSelfTestRow0 + 98, 84),
    control(ids::kIdcSelfTestFaultCode, kResEdit, kResStyleReadOnly | kResStyleRight, 94, kSelfTestRow0 + 96, 56,
            kEditHeight, ""),
    defaultButton(kIdOk, "Close", 186, 141),
};

// Auto-detection: status line (234), scan progress (235) and the controllers found (233).
constexpr ResControl kAutoDetect[] = {
    control(ids::kIdcScanStatus, kResStatic, kResStyleMultiLine, 7, 7, 246, 16, ""),
    control(ids::kIdcScanProgress, kResProgress, 0, 7, 26, 246, 10, ""),
    label("&Controllers found:", 7, 42, 120),
    control(ids::kIdcScanList, kResListBox, 0, 7, 52, 246, 76, ""),
    defaultButton(kIdOk, "OK", 146, 134, kButtonWidth, kResStyleDisabled),
    button(kIdCancel, "Cancel", 203, 134),
};

// Each dialog's width leaves a 7-unit margin past its rightmost control: 393 + 7 = 400 for the
// event display, and 253 + 7 = 260 for auto-detection, whose list runs from 7 to 253.
// Auto-detection's OK button starts disabled, so the program must enable it before the user can
// accept the dialog. When controls move, the sizes here must be updated to match.
constexpr ResDialog kDialogs[] = {
    dialog(ids::kIddEventDisplay, "Event Counters and Trace Buffer", 400, 251, kEventDisplay),
    dialog(ids::kIddSelfTest, "Self Test", 243, 162, kSelfTest),
    dialog(ids::kIddAutodetect, "Auto-Detection", 260, 155, kAutoDetect),
};

}  // namespace

// The span covers all three entries of kDialogs. That array has static storage, so the span stays
// valid for the whole run and callers can keep it without copying.
std::span<const ResDialog> functionDialogs() { return kDialogs; }

}  // namespace tosquel

#pragma once
// The controls of the event display's dialog: which list shows which part of a reading,
// the lists' fixed-pitch font, their rows filled from the records (EventTexts.h), the
// description of the code that a selected row names, all rows as the text the clipboard
// gets, and the buttons.

#include <array>
#include <string>
#include <vector>

#include "EventReplies.h"
#include "resources/ids/EventIds.h"

namespace platform {
class Dialog;
}

namespace functions {

// The combo box of each module group, group 1 (1xx) first.
inline constexpr std::array<unsigned, kEventGroupCount> kEventGroupControls{
    ids::kIdcEventsDoor,   ids::kIdcEventsDriveLoader, ids::kIdcEventsMailSlot,
    ids::kIdcEventsSwitch, ids::kIdcEventsPicker,      ids::kIdcEventsLift,
};

// The buttons that talk to the device: reset the event counters, clear the trace buffer,
// read again.
inline constexpr std::array<unsigned, 3> kEventDeviceButtons{ids::kIdcResetEventCounters, ids::kIdcClearTraceBuffer,
                                                             ids::kIdcReadAgain};

// Bold fixed-pitch text in both lists, so the columns line up; room for the trace rows.
void prepareEventLists(platform::Dialog& dialog);

// A list's rows from the records, in their order; the trace list ends with the trailer's row.
void showOperationCounters(platform::Dialog& dialog, const std::vector<OperationCounter>& counters);
void showTraceBuffer(platform::Dialog& dialog, const TraceBuffer& buffer, int modelFamily);
// Each group's counters in its combo box, the first one selected.
void showEventCounters(platform::Dialog& dialog, const EventGroups& groups);

// Whether the rows of `control` name codes (the two lists and the six combo boxes).
bool namesEventCodes(unsigned control);
// Shows in the description field the language module's description of the code that the
// selected row of `control` names; with no row selected the field stays as it is.
void describeSelectedCode(platform::Dialog& dialog, const EventReading& reading, unsigned control);
// Selects the trace list's last row and describes its code; nothing when the list has none.
void describeLastTraceRow(platform::Dialog& dialog, const EventReading& reading);

// Copies the rows of the trace list, the operation counters and the six groups to the
// clipboard, each list under its heading, every line ending in CR LF.
void copyEventLists(const platform::Dialog& dialog);

// Enables or disables the device buttons and the copy button together.
void enableEventButtons(platform::Dialog& dialog, bool enabled);

}  // namespace functions

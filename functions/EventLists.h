#pragma once
// The lists of the event display as controls of its dialog: which control shows which
// part of a reading, their fixed-pitch font, their rows filled from the records
// (EventTexts.h), the code that a selected row names, and all rows as the text the
// clipboard gets.

#include <array>
#include <optional>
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

// Bold fixed-pitch text in both lists, so the columns line up; room for the trace rows.
void prepareEventLists(platform::Dialog& dialog);

// A list's rows from the records, in their order; the trace list ends with the trailer's row.
void showOperationCounters(platform::Dialog& dialog, const std::vector<OperationCounter>& counters);
void showTraceBuffer(platform::Dialog& dialog, const TraceBuffer& buffer, int modelFamily);
// Each group's counters in its combo box, the first one selected.
void showEventCounters(platform::Dialog& dialog, const EventGroups& groups);

// Selects the trace list's last row: false when the list has none.
bool selectLastTraceRow(platform::Dialog& dialog);

// Whether the rows of `control` name codes (the two lists and the six combo boxes).
bool namesEventCodes(unsigned control);
// The code that the selected row of `control` names, or nothing when no row is selected.
std::optional<unsigned> selectedEventCode(const platform::Dialog& dialog, const EventReading& reading,
                                          unsigned control);

// The rows of the trace list, the operation counters and the six groups, each under its
// heading, every line ending in `lineEnd`.
std::string eventListsText(const platform::Dialog& dialog, const std::string& lineEnd);

}  // namespace functions

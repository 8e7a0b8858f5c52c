/*
 * Fills and reads the event dialog's controls from an EventReading. The show functions turn
 * records into rows through EventTexts, and a selected row's index is mapped back to the same
 * record to find its code, whose description string is then loaded into the description field. Row
 * indices match records only while the lists still show the reading that is passed in, so
 * describing must use the reading that was shown. The copy path reads the rows back from the
 * controls rather than from the reading, so it copies exactly what is on screen.
 */
#include "EventControls.h"

#include <algorithm>
#include <optional>

#include "EventDescriptions.h"
#include "EventTexts.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/Font.h"
#include "platform/ListBox.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"

namespace functions {
namespace {

// Weight 700 is bold, and the fixed pitch keeps the padded number columns of the rows aligned.
const platform::Font kListFont{.height = 12, .weight = 700, .fixedPitch = true, .face = "MonoSpaced"};
// Horizontal extent of the trace list, so rows wider than the control can be scrolled to.
constexpr int kTraceListExtent = 400;

// Replaces every row of a list box with `rows` in their order; a control that is missing or is not
// a list box is left alone.
void showRows(platform::Dialog& dialog, unsigned control, const std::vector<std::string>& rows) {
    auto* list = dialog.item<platform::ListBox>(control);
    if (list == nullptr) return;
    list->resetContent();
    for (const std::string& row : rows) list->addString(row);
}

// Tries the control as a list box, then as a combo box, and gives -1 when it is neither.
int selectedRow(const platform::Dialog& dialog, unsigned control) {
    if (const auto* list = dialog.item<platform::ListBox>(control)) return list->getCurSel();
    if (const auto* combo = dialog.item<platform::ComboBox>(control)) return combo->getCurSel();
    return -1;
}

// The code that the selected row of `control` names, or nothing when no row is selected.
std::optional<unsigned> selectedEventCode(const platform::Dialog& dialog, const EventReading& reading,
                                          unsigned control) {
    const int row = selectedRow(dialog, control);
    if (row < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(row);
    // The trace rows are the entries in order followed by the trailer's row, so with 5 entries row
    // 5 names the trailer's code.
    if (control == ids::kIdcTraceBuffer) {
        const auto& trace = reading.traceBuffer;
        if (at < trace.entries.size()) return trace.entries[at].code;
        if (at == trace.entries.size() && trace.trailer) return trace.trailer->code;
        return std::nullopt;
    }
    if (control == ids::kIdcOperationCounters) {
        if (at < reading.operationCounters.size()) return reading.operationCounters[at].id;
        return std::nullopt;
    }
    // Combo box g shows group g, so its row index is the index into that group's counters.
    for (std::size_t g = 0; g < kEventGroupControls.size(); ++g) {
        if (kEventGroupControls[g] == control && at < reading.eventGroups[g].size())
            return reading.eventGroups[g][at].id;
    }
    return std::nullopt;
}

// The rows of every list, each list under its heading, every line ending in CR LF.
std::string eventListsText(const platform::Dialog& dialog) {
    // Each heading is written even when its control is missing, so the text always has all eight
    // headings.
    const std::string lineEnd = "\r\n";
    std::string text = kTraceBufferHeading + lineEnd;
    if (const auto* trace = dialog.item<platform::ListBox>(ids::kIdcTraceBuffer)) {
        for (const auto& row : trace->items()) text += row.text + lineEnd;
    }
    text += kOperationCountersHeading + lineEnd;
    if (const auto* counters = dialog.item<platform::ListBox>(ids::kIdcOperationCounters)) {
        for (const auto& row : counters->items()) text += row.text + lineEnd;
    }
    for (std::size_t g = 0; g < kEventGroupControls.size(); ++g) {
        text += eventGroupHeading(g) + lineEnd;
        if (const auto* combo = dialog.item<platform::ComboBox>(kEventGroupControls[g])) {
            for (const std::string& counter : combo->items()) text += counter + lineEnd;
        }
    }
    return text;
}

}  // namespace

void prepareEventLists(platform::Dialog& dialog) {
    for (unsigned list : {ids::kIdcOperationCounters, ids::kIdcTraceBuffer}) {
        if (auto* box = dialog.item<platform::ListBox>(list)) box->setFont(kListFont);
    }
    if (auto* trace = dialog.item<platform::ListBox>(ids::kIdcTraceBuffer))
        trace->setHorizontalExtent(kTraceListExtent);
}

void showOperationCounters(platform::Dialog& dialog, const std::vector<OperationCounter>& counters) {
    std::vector<std::string> rows;
    for (const auto& counter : counters) rows.push_back(operationCounterText(counter));
    showRows(dialog, ids::kIdcOperationCounters, rows);
}

void showTraceBuffer(platform::Dialog& dialog, const TraceBuffer& buffer, int modelFamily) {
    showRows(dialog, ids::kIdcTraceBuffer, traceBufferTexts(buffer, modelFamily));
}

void showEventCounters(platform::Dialog& dialog, const EventGroups& groups) {
    for (std::size_t g = 0; g < kEventGroupControls.size(); ++g) {
        auto* combo = dialog.item<platform::ComboBox>(kEventGroupControls[g]);
        if (combo == nullptr) continue;
        combo->resetContent();
        for (const auto& counter : groups[g]) combo->addString(eventCounterText(counter));
        // Selects the first counter so a filled group shows a value; -1 leaves an empty group with
        // no selection.
        combo->setCurSel(combo->count() > 0 ? 0 : -1);
    }
}

bool namesEventCodes(unsigned control) {
    return control == ids::kIdcTraceBuffer || control == ids::kIdcOperationCounters ||
           std::find(kEventGroupControls.begin(), kEventGroupControls.end(), control) != kEventGroupControls.end();
}

void describeSelectedCode(platform::Dialog& dialog, const EventReading& reading, unsigned control) {
    const auto code = selectedEventCode(dialog, reading, control);
    if (code) dialog.setItemText(ids::kIdcEventDescription, platform::loadString(eventDescriptionId(*code)));
}

void describeLastTraceRow(platform::Dialog& dialog, const EventReading& reading) {
    auto* trace = dialog.item<platform::ListBox>(ids::kIdcTraceBuffer);
    if (trace == nullptr || trace->count() == 0) return;
    // The last row is the trailer's row when there is a trailer, and otherwise the newest entry's.
    trace->setCurSel(trace->count() - 1);
    describeSelectedCode(dialog, reading, ids::kIdcTraceBuffer);
}

void copyEventLists(const platform::Dialog& dialog) {
    // Held until the clipboard has the text.
    const platform::WaitCursor wait;
    platform::Application::current().shell().setClipboardText(eventListsText(dialog));
}

void enableEventButtons(platform::Dialog& dialog, bool enabled) {
    for (unsigned button : kEventDeviceButtons) dialog.enableItem(button, enabled);
    dialog.enableItem(ids::kIdcCopyToClipboard, enabled);
}

}  // namespace functions

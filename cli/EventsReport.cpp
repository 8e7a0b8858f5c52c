/*
 * Builds both outputs of the events command from a parsed EventReading. The text gives the gate
 * value line, then the trace buffer, the operation counters and each event group under the
 * display's headings. Each row in a section is padded to a shared column and followed by the
 * description loaded from resources for its code. The JSON holds the same records as numbers, with
 * a "description" field added by described, and jsonText serialises it.
 */
#include "EventsReport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "JsonOutput.h"
#include "functions/EventDescriptions.h"
#include "functions/EventTexts.h"
#include "platform/ResourceModule.h"

namespace cli {
namespace {

// Sized by kEventGroupCount; gives the JSON key for group index g, in the reading's group order.
constexpr const char* kGroupNames[functions::kEventGroupCount] = {"door",   "driveLoader", "mailSlot",
                                                                  "switch", "picker",      "lift"};

// Maps the code to a resource string id and loads that string.
std::string description(unsigned code) { return platform::loadString(functions::eventDescriptionId(code)); }

// A row and the code it names.
using Row = std::pair<std::string, unsigned>;

// The rows under their heading, each followed by its code's description in one column.
void addSection(std::string& text, const char* heading, const std::vector<Row>& rows) {
    text += heading;
    text += '\n';
    // The column is the longest row plus two spaces. With rows of 8 and 5 characters they get 2
    // and 5 spaces, so both descriptions start at column 10. A section with no rows prints only
    // its heading.
    std::size_t width = 0;
    for (const Row& row : rows) width = std::max(width, row.first.size());
    for (const auto& [row, code] : rows)
        text += row + std::string(width - row.size() + 2, ' ') + description(code) + '\n';
}

Json described(Json record, unsigned code) {
    record["description"] = description(code);
    return record;
}

}  // namespace

std::string eventsText(const functions::EventReading& reading, int modelFamily, const std::string& gateLabel) {
    std::string text = gateLabel + ": " + functions::gateValueText(reading.gateValue) + '\n';

    const functions::TraceBuffer& trace = reading.traceBuffer;
    const std::vector<std::string> traceRows = functions::traceBufferTexts(trace, modelFamily);
    std::vector<Row> rows;
    // Rows beyond the trace entries are taken as the trailer's row and described by the trailer's
    // code.
    for (std::size_t i = 0; i < traceRows.size(); ++i)
        rows.emplace_back(traceRows[i], i < trace.entries.size() ? trace.entries[i].code : trace.trailer->code);
    addSection(text, functions::kTraceBufferHeading, rows);

    rows.clear();
    for (const auto& counter : reading.operationCounters)
        rows.emplace_back(functions::operationCounterText(counter), counter.id);
    addSection(text, functions::kOperationCountersHeading, rows);

    // Each group goes under its own heading; rows is cleared first so no counters carry over from
    // the previous section.
    for (std::size_t g = 0; g < reading.eventGroups.size(); ++g) {
        rows.clear();
        for (const auto& counter : reading.eventGroups[g])
            rows.emplace_back(functions::eventCounterText(counter), counter.id);
        addSection(text, functions::eventGroupHeading(g), rows);
    }
    // The text always holds at least the gate line here, so this drops the final '\n'.
    text.pop_back();
    return text;
}

std::string eventsJson(const functions::EventReading& reading) {
    Json json;
    // The gate value is optional and is written as null when the reply held none.
    json["gateValue"] = reading.gateValue ? Json(*reading.gateValue) : Json(nullptr);

    json["operationCounters"] = Json::array();
    for (const auto& counter : reading.operationCounters)
        json["operationCounters"].push_back(described({{"id", counter.id}, {"value", counter.value}}, counter.id));

    Json entries = Json::array();
    for (const auto& entry : reading.traceBuffer.entries) {
        entries.push_back(
            described({{"number", entry.number}, {"code", entry.code}, {"payload", entry.payload}}, entry.code));
    }
    Json trailer = nullptr;
    // The trailer is optional; without it, "trailer" stays null.
    if (const auto& t = reading.traceBuffer.trailer)
        trailer = described({{"code", t->code}, {"value", t->value}, {"minutes", t->minutes}}, t->code);
    json["traceBuffer"] = {{"entries", std::move(entries)}, {"trailer", std::move(trailer)}};

    Json groups = Json::object();
    for (std::size_t g = 0; g < reading.eventGroups.size(); ++g) {
        Json counters = Json::array();
        for (const auto& counter : reading.eventGroups[g])
            counters.push_back(described({{"id", counter.id}, {"count", counter.count}}, counter.id));
        groups[kGroupNames[g]] = std::move(counters);
    }
    json["eventCounters"] = std::move(groups);
    return jsonText(json);
}

}  // namespace cli

/*
 * Turns the event display's text rows back into one JSON object by reading the numbers out of
 * them. numberIn takes the leading decimal of a row, pairs splits "id : value" rows at their first
 * colon, and quoted escapes strings. eventsJson copies the trace rows, moves a final "000:" row
 * into its own trailer field, and then writes the gate value, operation counters, trace buffer and
 * event groups in that order.
 */
#include "EventsJson.h"

#include <charconv>
#include <string_view>

namespace cli {
namespace {

// Indexed by a group's position in EventRows::eventGroups, so this order must match the order in
// which the six groups were collected.
constexpr const char* kGroupNames[] = {"door", "driveLoader", "mailSlot", "switch", "picker", "lift"};

std::string quoted(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[(c >> 4) & 0xF];
            json += kHex[c & 0xF];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// The decimal number at the start of `text` after blanks; 0 when none.
unsigned long long numberIn(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    unsigned long long value = 0;
    // from_chars stops at the first non-digit and leaves value at 0 when no digits parse or the
    // number overflows. So "0101 : 00012" gives 101, and a row starting with a letter gives 0.
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

// "id : value" rows as [{"id": N, "<valueName>": N}, ...].
std::string pairs(const std::vector<std::string>& rows, const char* valueName) {
    std::string json = "[";
    for (const std::string& row : rows) {
        const auto colon = row.find(':');
        // A row without a colon has an empty value part, so its value is 0. "0001 :     123456"
        // gives id 1 and value 123456.
        const std::string_view value =
            colon == std::string::npos ? std::string_view() : std::string_view(row).substr(colon + 1);
        // Anything beyond the opening "[" means a record is already written and needs a separator.
        if (json.size() > 1) json += ", ";
        json += "{\"id\": " + std::to_string(numberIn(row)) + ", " + quoted(valueName) + ": " +
                std::to_string(numberIn(value)) + "}";
    }
    return json + "]";
}

}  // namespace

std::string eventsJson(const EventRows& rows) {
    std::vector<std::string> entries = rows.traceBuffer;
    std::string trailer = "null";
    // The last row becomes the trailer only when it starts with "000:". Otherwise the trailer
    // stays null and every row remains an entry.
    if (!entries.empty() && entries.back().starts_with("000:")) {
        trailer = quoted(entries.back());
        entries.pop_back();
    }
    // "0001" gives 1, and an empty gate value gives 0.
    std::string json = "{\"gateValue\": " + std::to_string(numberIn(rows.gateValue));
    json += ", \"operationCounters\": " + pairs(rows.operationCounters, "value");
    json += ", \"traceBuffer\": {\"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) json += (i == 0 ? "" : ", ") + quoted(entries[i]);
    json += "], \"trailer\": " + trailer + "}";
    json += ", \"eventCounters\": {";
    for (std::size_t g = 0; g < rows.eventGroups.size(); ++g) {
        json += (g == 0 ? "" : ", ") + quoted(kGroupNames[g]) + ": " + pairs(rows.eventGroups[g], "count");
    }
    return json + "}}";
}

}  // namespace cli

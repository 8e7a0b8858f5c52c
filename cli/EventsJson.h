#pragma once
// The event display's data as one JSON object, read from the rows it shows:
//   {"gateValue": N,
//    "operationCounters": [{"id": N, "value": N}, ...],
//    "traceBuffer": {"entries": ["009:0101", ...], "trailer": "000:0102 : ..." or null},
//    "eventCounters": {"door": [{"id": N, "count": N}, ...], "driveLoader": [...],
//                      "mailSlot": [...], "switch": [...], "picker": [...], "lift": [...]}}

#include <array>
#include <string>
#include <vector>

namespace cli {

struct EventRows {
    std::string gateValue;                                // "0001"
    std::vector<std::string> operationCounters;           // "0001 :     123456"
    std::vector<std::string> traceBuffer;                 // entries, then the trailer row "000:..."
    std::array<std::vector<std::string>, 6> eventGroups;  // "0101 : 00012", group 1xx first
};

std::string eventsJson(const EventRows& rows);

}  // namespace cli

#pragma once
// What zolvane-cli events prints of the event display's reading: as text, the gate
// value and the display's rows under the headings of its copied text, each row with the
// description of its code; as JSON, the same records as numbers:
//   {"gateValue": N or null (the reply held none),
//    "operationCounters": [{"id": N, "value": N, "description": "..."}, ...],
//    "traceBuffer": {"entries": [{"number": N, "code": N, "payload": [N, ...],
//                                 "description": "..."}, ...],
//                    "trailer": {"code": N, "value": N, "minutes": N, "description": "..."}
//                               or null},
//    "eventCounters": {"door": [{"id": N, "count": N, "description": "..."}, ...],
//                      "driveLoader": [...], "mailSlot": [...], "switch": [...],
//                      "picker": [...], "lift": [...]}}

#include <string>

#include "functions/EventReplies.h"

namespace cli {

// `gateLabel` as the display labels the gate value; lines end in '\n' but the last.
std::string eventsText(const functions::EventReading& reading, int modelFamily, const std::string& gateLabel);

// One line.
std::string eventsJson(const functions::EventReading& reading);

}  // namespace cli

#pragma once
// How the event display shows its records (EventReplies.h): the gate value, one row per
// operation counter and event counter, one row per trace entry and the trailer row, and
// the headings the copied text puts above each list. The command line prints the same.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EventReplies.h"

namespace functions {

inline constexpr const char* kTraceBufferHeading = "Trace Buffer:";
inline constexpr const char* kOperationCountersHeading = "Operation Counters:";

// "Group 1xx (Door) Event Counters:" ... for groups 0 (1xx) to 5 (6xx).
const char* eventGroupHeading(std::size_t group);

// Four decimal digits, or the language module's word for a value that could not be read.
std::string gateValueText(std::optional<std::uint16_t> gateValue);

// "id : value" and "id : count" with the display's fixed widths.
std::string operationCounterText(const OperationCounter& counter);
std::string eventCounterText(const EventCounter& counter);

// The text of a trace entry's 1 to 4 payload bytes. A position is a low and a high byte;
// Pellora controllers name the drives ("D3") and the mail slot ("MS") by the low part.
std::string tracePayloadText(std::span<const std::uint8_t> payload, int modelFamily);

// The rows of the trace list: "NNN:CODE" with " : payload" where the code carries one,
// then the trailer row "000:CODE : VALUE at N min" with the last element position that
// the entries name (the newest position entry of the 2xxx codes that is not dashes).
std::vector<std::string> traceBufferTexts(const TraceBuffer& buffer, int modelFamily);

}  // namespace functions

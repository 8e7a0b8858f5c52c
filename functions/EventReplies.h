#pragma once
// The replies of the event display read into records of numbers: the gate value, the
// operation counters, the trace buffer and the event counters by module group. Each
// reader works on the reply frame as the line hands it over and stops at the first
// record that does not fit in the data part or is not written in hexadecimal digits:
// a malformed reply yields what it holds up to there, never more. How the records are
// shown is EventTexts.h's.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace functions {

// The six module groups of the event counters (1xx door ... 6xx lift).
inline constexpr std::size_t kEventGroupCount = 6;

struct OperationCounter {
    std::uint16_t id;
    std::uint32_t value;
    bool operator==(const OperationCounter&) const = default;
};

struct EventCounter {
    std::uint16_t id;
    std::uint16_t count;
    bool operator==(const EventCounter&) const = default;
};

// One entry of the trace buffer: its number (the oldest entry has the highest, the
// newest 1), its event code and the 0 to 4 payload bytes its code carries.
struct TraceEntry {
    std::uint32_t number;
    std::uint16_t code;
    std::vector<std::uint8_t> payload;
    bool operator==(const TraceEntry&) const = default;
};

// The trailer behind the entries: an event code, a 16-bit value and a count of minutes.
struct TraceTrailer {
    std::uint16_t code;
    std::uint16_t value;
    std::uint32_t minutes;
    bool operator==(const TraceTrailer&) const = default;
};

struct TraceBuffer {
    std::vector<TraceEntry> entries;
    std::optional<TraceTrailer> trailer;  // empty when the data part holds none
    bool operator==(const TraceBuffer&) const = default;
};

using EventGroups = std::array<std::vector<EventCounter>, kEventGroupCount>;

// Everything one reading sequence of the event display gathers.
struct EventReading {
    // Empty when the reply to 1235 did not hold four hexadecimal digits: unreadable,
    // which is not the same as 0.
    std::optional<std::uint16_t> gateValue;
    std::vector<OperationCounter> operationCounters;
    TraceBuffer traceBuffer;
    EventGroups eventGroups;
};

// 1235: the first four data characters; empty when the reply does not hold them.
std::optional<std::uint16_t> readGateValue(std::span<const std::uint8_t> reply);

// 1234: one counter per twelve-character record (id 4, value 8 digits).
std::vector<OperationCounter> readOperationCounters(std::span<const std::uint8_t> reply);

// 1230: the entries in front of the trailer (sixteen characters at the end of the data
// part), each as long as its code's payload says, then the trailer.
TraceBuffer readTraceBuffer(std::span<const std::uint8_t> reply);

// 1232: the counters of each group, group 1 first, in the reply's order; ids outside the
// six groups are left out.
EventGroups readEventCounters(std::span<const std::uint8_t> reply);

}  // namespace functions

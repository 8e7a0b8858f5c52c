#pragma once
// The replies of the event display turned into the texts it shows: the gate value, the
// operation counters, the trace buffer and the event counters by module group. Each
// reader works on the reply frame as the line hands it over and stops at the first
// record that does not fit in the data part or is not written in hexadecimal digits:
// a malformed reply shows what it holds up to there, never more.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace functions {

// The six module groups of the event counters (1xx door ... 6xx lift).
inline constexpr std::size_t kEventGroupCount = 6;

// 1235: the first four data characters; empty when the reply does not hold them.
std::optional<std::uint16_t> readGateValue(std::span<const std::uint8_t> reply);

// 1234: one line "id : value" per twelve-character record.
std::vector<std::string> readOperationCounters(std::span<const std::uint8_t> reply);

// 1230: one line per entry, numbered from the count of entries down to 1, then the
// trailer line (when the data part holds the trailer) with the last element position
// found in the entries.
std::vector<std::string> readTraceBuffer(std::span<const std::uint8_t> reply, int modelFamily);

// 1232: the items "id : count" of each group, group 1 first; ids outside the six groups
// are left out.
std::array<std::vector<std::string>, kEventGroupCount> readEventCounters(std::span<const std::uint8_t> reply);

// The text of one trace entry's payload: `payload` holds its hexadecimal characters (two
// per byte, 1 to 4 bytes).
std::string tracePayloadText(std::string_view payload, int modelFamily);

}  // namespace functions

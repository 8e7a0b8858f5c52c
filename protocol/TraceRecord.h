#pragma once
// How a line cuts the bytes it receives into the trace window's records.

#include <cstdint>
#include <span>
#include <vector>

#include "serial/TraceRecord.h"

namespace protocol {

using serial::TraceRecord;

// Cuts the received bytes, in order, into records of at most eight bytes. Each record
// takes the next sequence number: lastSequence is advanced by one per record and holds
// the last number used afterwards.
std::vector<TraceRecord> cutIntoTraceRecords(std::span<const std::uint8_t> received, std::uint32_t& lastSequence);

}  // namespace protocol

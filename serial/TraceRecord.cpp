/*
 * Slices the received bytes into eight-byte records after reserving the rounded-up count. For
 * example, 20 bytes with lastSequence 5 give records of 8, 8 and 4 bytes numbered 6, 7 and 8.
 * Empty input gives no records.
 */
#include "TraceRecord.h"

#include <algorithm>

namespace serial {

std::vector<TraceRecord> cutIntoTraceRecords(std::span<const std::uint8_t> received, std::uint32_t& lastSequence) {
    std::vector<TraceRecord> records;
    records.reserve((received.size() + TraceRecord::kMaxBytes - 1) / TraceRecord::kMaxBytes);
    while (!received.empty()) {
        const std::size_t take = std::min(received.size(), TraceRecord::kMaxBytes);
        TraceRecord record;
        record.count = static_cast<std::uint8_t>(take);
        std::copy_n(received.begin(), take, record.data.begin());
        record.sequence = ++lastSequence;
        records.push_back(record);
        received = received.subspan(take);
    }
    return records;
}

}  // namespace serial

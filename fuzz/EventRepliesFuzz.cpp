// The event display's readers (gate value, operation counters, trace buffer, event
// counters) and the rows the display makes of their records, in every family, on any
// reply, and on replies built from values. Properties: nothing outside the data part
// changes what is read; a gate value and the counters written as a controller writes
// them read back as the same numbers; the trace buffer's entries are numbered from their
// count down to 1, carry the payload their code has, and never outnumber the records the
// data part has room for; the display shows one row per entry and one for the trailer.

#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/EventReplies.h"
#include "functions/EventTexts.h"

namespace {

using fuzz::Bytes;

void readAnyReply(const Bytes& frame, int family, std::span<const std::uint8_t> payload) {
    const Bytes other = fuzz::outsideDataChanged(frame);
    fuzz::require(functions::readGateValue(frame) == functions::readGateValue(other));
    fuzz::require(functions::readOperationCounters(frame) == functions::readOperationCounters(other));
    fuzz::require(functions::readEventCounters(frame) == functions::readEventCounters(other));

    const functions::TraceBuffer trace = functions::readTraceBuffer(frame);
    fuzz::require(trace == functions::readTraceBuffer(other));
    const std::size_t dataSize = protocol::ReplyFrame(frame).data().size();
    fuzz::require(trace.entries.size() <= dataSize / 4);
    std::uint32_t number = static_cast<std::uint32_t>(trace.entries.size());
    for (const functions::TraceEntry& entry : trace.entries) {
        fuzz::require(entry.number == number--);
        fuzz::require(entry.payload.size() <= 4);
    }

    const auto rows = functions::traceBufferTexts(trace, family);
    fuzz::require(rows.size() == trace.entries.size() + (trace.trailer ? 1 : 0));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%03u:", i < trace.entries.size() ? trace.entries[i].number : 0u);
        fuzz::require(rows[i].starts_with(expected));
    }

    (void)functions::tracePayloadText(payload, family);
}

// Records of hexadecimal digits as a controller writes them, read back.
void readBuiltReplies(fuzz::FuzzInput& input, int family) {
    const bool lower = (input.byte() & 1) != 0;
    const std::uint32_t gate = input.number(2);
    fuzz::require(functions::readGateValue(fuzz::replyFrame(family, fuzz::hexDigits(gate, 4, lower))) == gate);

    std::string counters;
    std::string events;
    std::vector<functions::OperationCounter> counterRecords;
    functions::EventGroups eventRecords;
    while (input.rest().size() >= 6) {
        const auto id = static_cast<std::uint16_t>(input.number(2));
        const std::uint32_t value = input.number(4);
        counters += fuzz::hexDigits(id, 4, lower) + fuzz::hexDigits(value, 8, lower);
        counterRecords.push_back({id, value});
        const auto count = static_cast<std::uint16_t>(value & 0xFFFF);
        events += fuzz::hexDigits(id, 4, lower) + fuzz::hexDigits(count, 4, lower);
        // Each group keeps the reply's order; other ids are left out.
        if (id / 100 >= 1 && id / 100 <= functions::kEventGroupCount) eventRecords[id / 100 - 1].push_back({id, count});
    }
    fuzz::require(functions::readOperationCounters(fuzz::replyFrame(family, counters)) == counterRecords);
    fuzz::require(functions::readEventCounters(fuzz::replyFrame(family, events)) == eventRecords);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int family = fuzz::modelFamilyFrom(input);
    if ((input.byte() & 1) != 0) {
        readBuiltReplies(input, family);
        return 0;
    }
    const std::size_t payloadLength = input.byte() % 6;
    const auto payload = input.take(payloadLength);
    readAnyReply(Bytes(input.rest().begin(), input.rest().end()), family, payload);
    return 0;
}

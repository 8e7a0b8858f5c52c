// The event display's readers (gate value, operation counters, trace buffer in every
// family, event counters, payload texts) on any reply, and on replies built from values.
// Properties: nothing outside the data part changes what is read; a gate value and the
// counters written as a controller writes them read back as the same numbers; the
// trace buffer's lines are numbered from the count of entries down to 1 and never
// outnumber the records the data part has room for.

#include <charconv>
#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/EventReplies.h"

namespace {

using fuzz::Bytes;

// The two numbers of a line "id : value" (blanks allowed before the value).
std::pair<unsigned long, unsigned long> numbersOf(const std::string& line) {
    const std::size_t colon = line.find(" : ");
    fuzz::require(colon != std::string::npos);
    unsigned long id = 0;
    unsigned long value = 0;
    const char* idEnd = line.data() + colon;
    fuzz::require(std::from_chars(line.data(), idEnd, id).ptr == idEnd);
    const std::size_t valueAt = line.find_first_not_of(' ', colon + 3);
    fuzz::require(valueAt != std::string::npos);
    const char* end = line.data() + line.size();
    fuzz::require(std::from_chars(line.data() + valueAt, end, value).ptr == end);
    return {id, value};
}

std::string hex(unsigned long value, int digits, bool lower) {
    char text[16];
    std::snprintf(text, sizeof text, lower ? "%0*lx" : "%0*lX", digits, value);
    return text;
}

void readAnyReply(const Bytes& frame, int family, std::string_view payload) {
    const Bytes other = fuzz::outsideDataChanged(frame);
    fuzz::require(functions::readGateValue(frame) == functions::readGateValue(other));
    fuzz::require(functions::readOperationCounters(frame) == functions::readOperationCounters(other));
    fuzz::require(functions::readEventCounters(frame) == functions::readEventCounters(other));

    const auto trace = functions::readTraceBuffer(frame, family);
    fuzz::require(trace == functions::readTraceBuffer(other, family));
    const std::size_t dataSize = protocol::ReplyFrame(frame).data().size();
    fuzz::require(trace.size() <= dataSize / 4 + 1);
    unsigned number = 0;
    for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
        char expected[8];
        std::snprintf(expected, sizeof expected,
                      "%03u:", line == trace.rbegin() && line->starts_with("000:") ? 0u : ++number);
        fuzz::require(line->starts_with(expected));
    }

    (void)functions::tracePayloadText(payload, family);
}

// Records of hexadecimal digits as a controller writes them, read back.
void readBuiltReplies(fuzz::FuzzInput& input, int family) {
    const bool lower = (input.byte() & 1) != 0;
    const std::uint32_t gate = input.number(2);
    fuzz::require(functions::readGateValue(fuzz::replyFrame(family, hex(gate, 4, lower))) == gate);

    std::string counters;
    std::string events;
    std::vector<std::pair<unsigned long, unsigned long>> counterRecords;
    std::vector<std::pair<unsigned long, unsigned long>> eventRecords;
    while (input.rest().size() >= 6) {
        const unsigned long id = input.number(2);
        const unsigned long value = input.number(4);
        counters += hex(id, 4, lower) + hex(value, 8, lower);
        counterRecords.emplace_back(id, value);
        events += hex(id, 4, lower) + hex(value & 0xFFFF, 4, lower);
        if (id / 100 >= 1 && id / 100 <= functions::kEventGroupCount) eventRecords.emplace_back(id, value & 0xFFFF);
    }

    const auto counterLines = functions::readOperationCounters(fuzz::replyFrame(family, counters));
    fuzz::require(counterLines.size() == counterRecords.size());
    for (std::size_t i = 0; i < counterLines.size(); ++i)
        fuzz::require(numbersOf(counterLines[i]) == counterRecords[i]);

    const auto groups = functions::readEventCounters(fuzz::replyFrame(family, events));
    std::size_t next = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        for (const std::string& line : groups[group]) {
            // Items keep the reply's order within their group.
            while (next < eventRecords.size() && eventRecords[next].first / 100 != group + 1) ++next;
            fuzz::require(next < eventRecords.size() && numbersOf(line) == eventRecords[next]);
            ++next;
        }
        next = 0;
    }
    std::size_t listed = 0;
    for (const auto& items : groups) listed += items.size();
    fuzz::require(listed == eventRecords.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int family = input.byte() % 4;  // the three families and a number of none
    if ((input.byte() & 1) != 0) {
        readBuiltReplies(input, family);
        return 0;
    }
    const std::size_t payloadLength = input.byte() % 10;
    const auto payloadBytes = input.take(payloadLength);
    const std::string_view payload(reinterpret_cast<const char*>(payloadBytes.data()), payloadBytes.size());
    readAnyReply(Bytes(input.rest().begin(), input.rest().end()), family, payload);
    return 0;
}

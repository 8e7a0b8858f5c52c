/*
 * Formats the event records as the display's row texts with platform::formatText. For trace
 * payloads it picks the layout by payload length and by whether the model family is kModelPellora,
 * which changes how positions, drives and empty markers are written.
 */
#include "EventTexts.h"

#include <array>

#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/EventIds.h"

namespace functions {
namespace {

constexpr std::array<const char*, kEventGroupCount> kGroupHeadings{
    "Group 1xx (Door) Event Counters:",     "Group 2xx (Drive Loader) Event Counters:",
    "Group 3xx (Mailslot) Event Counters:", "Group 4xx (Switch) Event Counters:",
    "Group 5xx (Picker) Event Counters:",   "Group 6xx (Lift) Event Counters:",
};

bool isPellora(int modelFamily) { return modelFamily == protocol::kModelPellora; }

// Writes high.low with the low part in two digits, so low 3 and high 12 give "12.03"; for
// kModelPellora with high 0, the low part names a drive, "D3", or gives "MS" for 0.
std::string positionText(unsigned low, unsigned high, int modelFamily) {
    if (isPellora(modelFamily) && high == 0) return low == 0 ? "MS" : platform::formatText("D%hu", low);
    return platform::formatText("%hu.%02hu", high, low);
}

// A Pellora drive or the mail slot named by the second digit of one byte: "MS" for 0.
std::string pelloraSlotText(std::uint8_t byte) {
    // Only the low four bits count: 0x23 gives "D3", and 0x0A gives "DA" because the digit is
    // printed in hex.
    const unsigned digit = byte & 0x0Fu;
    return digit == 0 ? "MS" : platform::formatText("D%X", digit);
}

}  // namespace

// at() throws std::out_of_range for a group past 5.
const char* eventGroupHeading(std::size_t group) { return kGroupHeadings.at(group); }

std::string gateValueText(std::optional<std::uint16_t> gateValue) {
    if (!gateValue) return platform::loadString(ids::kIdsGateValueUnreadable);
    return platform::formatText("%04hu", *gateValue);
}

std::string operationCounterText(const OperationCounter& counter) {
    return platform::formatText("%04hu : %10lu", counter.id, static_cast<unsigned long>(counter.value));
}

std::string eventCounterText(const EventCounter& counter) {
    return platform::formatText("%04hu : %05hu", counter.id, counter.count);
}

std::string tracePayloadText(std::span<const std::uint8_t> payload, int modelFamily) {
    const bool pellora = isPellora(modelFamily);
    switch (payload.size()) {
    case 1:
        if (pellora) return pelloraSlotText(payload[0]);
        // A zero byte is shown as "--" rather than 0.
        return payload[0] == 0 ? "--" : platform::formatText("%hu", payload[0]);
    case 2: {
        // Both bytes equal to the family's empty marker, 0xFF for kModelPellora and 0 otherwise,
        // mean there is no position.
        const std::uint8_t none = pellora ? 0xFF : 0x00;
        if (payload[0] == none && payload[1] == none) return "--.--";
        return positionText(payload[0], payload[1], modelFamily);
    }
    case 3: {
        const std::string prefix =
            pellora ? pelloraSlotText(payload[0]) + ":" : platform::formatText("%02X:", payload[0]);
        return prefix + positionText(payload[1], payload[2], modelFamily);
    }
    case 4:
        return positionText(payload[0], payload[1], modelFamily) + " <-> " +
               positionText(payload[2], payload[3], modelFamily);
    // An empty payload, or one longer than four bytes, has no text.
    default: return {};
    }
}

std::vector<std::string> traceBufferTexts(const TraceBuffer& buffer, int modelFamily) {
    std::vector<std::string> rows;
    std::string elementPosition;
    for (const TraceEntry& entry : buffer.entries) {
        std::string row = platform::formatText("%03u:%04hu", entry.number, entry.code);
        if (!entry.payload.empty()) {
            const std::string text = tracePayloadText(entry.payload, modelFamily);
            row += " : " + text;
            // Each 2xxx entry with a two-byte position overwrites the last one seen, so the newest
            // such entry in list order wins; "--.--" is skipped because of its leading dash.
            if (entry.payload.size() == 2 && entry.code >= 2000 && entry.code <= 2999 && !text.starts_with('-'))
                elementPosition = ". Last Element Pos:" + text;
        }
        rows.push_back(std::move(row));
    }
    if (const auto& trailer = buffer.trailer) {
        rows.push_back(platform::formatText("000:%04hu : %04hu at %lu min%s", trailer->code, trailer->value,
                                            static_cast<unsigned long>(trailer->minutes), elementPosition));
    }
    return rows;
}

}  // namespace functions

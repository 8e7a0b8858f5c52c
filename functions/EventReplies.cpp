#include "EventReplies.h"

#include <string_view>

#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

constexpr std::size_t kCounterRecordLength = 12;  // id (4), value (8)
constexpr std::size_t kEventRecordLength = 8;     // id (4), count (4)
constexpr std::size_t kCodeLength = 4;
constexpr std::size_t kTrailerLength = 16;  // event code (4), value (4), minutes (8)

// Trace codes that carry payload bytes after the code, and how many.
struct PayloadLength {
    unsigned code;
    std::size_t bytes;
};
constexpr PayloadLength kPayloadLengths[] = {
    {2001, 2}, {2002, 2}, {3001, 1}, {3003, 1}, {3004, 1}, {3006, 2}, {3007, 3}, {3009, 4},
};

std::size_t payloadBytesOf(unsigned code) {
    for (const PayloadLength& entry : kPayloadLengths) {
        if (entry.code == code) return entry.bytes;
    }
    return 0;
}

std::optional<std::uint32_t> hexField(std::string_view text, std::size_t at, std::size_t digits) {
    if (at > text.size() || digits > text.size() - at) return std::nullopt;
    return protocol::hexNumber(text.substr(at, digits));
}

std::string_view dataOf(std::span<const std::uint8_t> reply) { return protocol::ReplyFrame(reply).data(); }

bool isPellora(int modelFamily) { return modelFamily == protocol::kModelPellora; }

// A position: the low part first, then the high part. Pellora controllers name the
// positions of the drives ("D3") and of the mail slot ("MS") by the low part alone.
std::string positionText(unsigned low, unsigned high, int modelFamily) {
    if (isPellora(modelFamily) && high == 0) return low == 0 ? "MS" : platform::formatText("D%hu", low);
    return platform::formatText("%hu.%02hu", high, low);
}

bool allCharacters(std::string_view text, char c) { return text.find_first_not_of(c) == std::string_view::npos; }

// Runs `each` for the records of `length` characters from the start of the data part
// that are whole hexadecimal fields; stops at the first that is not.
template <class Each>
void forEachRecord(std::string_view data, std::size_t length, std::size_t idDigits, Each each) {
    for (std::size_t at = 0; at + length <= data.size(); at += length) {
        const auto id = hexField(data, at, idDigits);
        const auto value = hexField(data, at + idDigits, length - idDigits);
        if (!id || !value) return;
        each(*id, *value);
    }
}

}  // namespace

std::optional<std::uint16_t> readGateValue(std::span<const std::uint8_t> reply) {
    const auto value = hexField(dataOf(reply), 0, 4);
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::vector<std::string> readOperationCounters(std::span<const std::uint8_t> reply) {
    std::vector<std::string> lines;
    forEachRecord(dataOf(reply), kCounterRecordLength, 4, [&](std::uint32_t id, std::uint32_t value) {
        lines.push_back(platform::formatText("%04hu : %10lu", id, static_cast<unsigned long>(value)));
    });
    return lines;
}

std::array<std::vector<std::string>, kEventGroupCount> readEventCounters(std::span<const std::uint8_t> reply) {
    std::array<std::vector<std::string>, kEventGroupCount> groups;
    forEachRecord(dataOf(reply), kEventRecordLength, 4, [&](std::uint32_t id, std::uint32_t count) {
        const std::uint32_t group = id / 100;
        if (group < 1 || group > kEventGroupCount) return;
        groups[group - 1].push_back(platform::formatText("%04hu : %05hu", id, count));
    });
    return groups;
}

std::string tracePayloadText(std::string_view payload, int modelFamily) {
    const auto byte = [&](std::size_t k) { return hexField(payload, 2 * k, 2).value_or(0); };
    const bool pellora = isPellora(modelFamily);
    switch (payload.size() / 2) {
    case 1:
        if (pellora) return payload[1] == '0' ? "MS" : platform::formatText("D%c", payload[1]);
        return allCharacters(payload, '0') ? "--" : platform::formatText("%hu", byte(0));
    case 2:
        if (allCharacters(payload, pellora ? 'F' : '0')) return "--.--";
        return positionText(byte(0), byte(1), modelFamily);
    case 3: {
        const std::string prefix = pellora ? (payload[1] == '0' ? "MS:" : platform::formatText("D%c:", payload[1]))
                                           : platform::formatText("%c%c:", payload[0], payload[1]);
        return prefix + positionText(byte(1), byte(2), modelFamily);
    }
    case 4: return positionText(byte(0), byte(1), modelFamily) + " <-> " + positionText(byte(2), byte(3), modelFamily);
    default: return {};
    }
}

std::vector<std::string> readTraceBuffer(std::span<const std::uint8_t> reply, int modelFamily) {
    const std::string_view data = dataOf(reply);
    const std::size_t trailerAt = data.size() >= kTrailerLength ? data.size() - kTrailerLength : 0;

    // The entries before the trailer: an entry whose code or payload is not whole
    // hexadecimal text in front of the trailer ends the walk.
    struct Entry {
        std::uint32_t code;
        std::string_view payload;
    };
    std::vector<Entry> entries;
    for (std::size_t at = 0; at < trailerAt;) {
        const auto code = hexField(data, at, kCodeLength);
        if (!code || at + kCodeLength > trailerAt) break;
        const std::size_t payloadLength = 2 * payloadBytesOf(*code);
        const std::size_t end = at + kCodeLength + payloadLength;
        if (end > trailerAt || !hexField(data, at + kCodeLength, payloadLength).has_value()) break;
        entries.push_back({*code, data.substr(at + kCodeLength, payloadLength)});
        at = end;
    }

    std::vector<std::string> lines;
    std::string elementPosition;
    auto number = static_cast<unsigned>(entries.size());
    for (const Entry& entry : entries) {
        std::string line = platform::formatText("%03hu:%04hu", number--, entry.code);
        if (!entry.payload.empty()) {
            const std::string text = tracePayloadText(entry.payload, modelFamily);
            line += " : " + text;
            if (entry.payload.size() == 4 && entry.code >= 2000 && entry.code <= 2999 && !text.starts_with('-')) {
                elementPosition = ". Last Element Pos:" + text;
            }
        }
        lines.push_back(std::move(line));
    }

    if (data.size() >= kTrailerLength) {
        const auto code = hexField(data, trailerAt, 4);
        const auto value = hexField(data, trailerAt + 4, 4);
        const auto minutes = hexField(data, trailerAt + 8, 8);
        if (code && value && minutes) {
            lines.push_back(platform::formatText("000:%04hu : %04hu at %lu min%s", *code, *value,
                                                 static_cast<unsigned long>(*minutes), elementPosition));
        }
    }
    return lines;
}

}  // namespace functions

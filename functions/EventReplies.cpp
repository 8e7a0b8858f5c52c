#include "EventReplies.h"

#include <string_view>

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

// Runs `each` for the records of `length` characters from the start of the data part
// that are whole hexadecimal fields; stops at the first that is not.
template <class Each>
void forEachRecord(std::string_view data, std::size_t length, std::size_t idDigits, Each each) {
    for (std::size_t at = 0; at + length <= data.size(); at += length) {
        const auto id = hexField(data, at, idDigits);
        const auto value = hexField(data, at + idDigits, length - idDigits);
        if (!id || !value) return;
        each(static_cast<std::uint16_t>(*id), *value);
    }
}

// The payload bytes of `length` hexadecimal characters at `at`; empty when one is not.
std::optional<std::vector<std::uint8_t>> payloadAt(std::string_view data, std::size_t at, std::size_t length) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < length; k += 2) {
        const auto byte = hexField(data, at + k, 2);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

}  // namespace

std::optional<std::uint16_t> readGateValue(std::span<const std::uint8_t> reply) {
    const auto value = hexField(dataOf(reply), 0, 4);
    if (!value) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::vector<OperationCounter> readOperationCounters(std::span<const std::uint8_t> reply) {
    std::vector<OperationCounter> counters;
    forEachRecord(dataOf(reply), kCounterRecordLength, 4, [&](std::uint16_t id, std::uint32_t value) {
        counters.push_back({id, value});
    });
    return counters;
}

EventGroups readEventCounters(std::span<const std::uint8_t> reply) {
    EventGroups groups;
    forEachRecord(dataOf(reply), kEventRecordLength, 4, [&](std::uint16_t id, std::uint32_t count) {
        const unsigned group = id / 100u;
        if (group < 1 || group > kEventGroupCount) return;
        groups[group - 1].push_back({id, static_cast<std::uint16_t>(count)});
    });
    return groups;
}

TraceBuffer readTraceBuffer(std::span<const std::uint8_t> reply) {
    const std::string_view data = dataOf(reply);
    const std::size_t trailerAt = data.size() >= kTrailerLength ? data.size() - kTrailerLength : 0;

    // The entries before the trailer: an entry whose code or payload is not whole
    // hexadecimal text in front of the trailer ends the walk.
    TraceBuffer buffer;
    for (std::size_t at = 0; at < trailerAt;) {
        const auto code = hexField(data, at, kCodeLength);
        if (!code || at + kCodeLength > trailerAt) break;
        const std::size_t payloadLength = 2 * payloadBytesOf(*code);
        const std::size_t end = at + kCodeLength + payloadLength;
        if (end > trailerAt) break;
        auto payload = payloadAt(data, at + kCodeLength, payloadLength);
        if (!payload) break;
        buffer.entries.push_back({0, static_cast<std::uint16_t>(*code), std::move(*payload)});
        at = end;
    }
    // Numbered from the count of entries down to 1, the newest.
    auto number = static_cast<std::uint32_t>(buffer.entries.size());
    for (TraceEntry& entry : buffer.entries) entry.number = number--;

    if (data.size() >= kTrailerLength) {
        const auto code = hexField(data, trailerAt, 4);
        const auto value = hexField(data, trailerAt + 4, 4);
        const auto minutes = hexField(data, trailerAt + 8, 8);
        if (code && value && minutes)
            buffer.trailer =
                TraceTrailer{static_cast<std::uint16_t>(*code), static_cast<std::uint16_t>(*value), *minutes};
    }
    return buffer;
}

}  // namespace functions

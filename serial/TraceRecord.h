#pragma once
// One row of the trace window: up to eight received bytes and the running sequence
// number of the line that received them. Every line cuts its received bytes into these.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace serial {

struct TraceRecord {
    static constexpr std::size_t kMaxBytes = 8;

    std::uint8_t count = 0;  // meaningful bytes in data, 1..8
    std::array<std::uint8_t, kMaxBytes> data{};
    std::uint32_t sequence = 0;  // the line's record number, counted from 1

    std::span<const std::uint8_t> bytes() const { return {data.data(), count}; }

    // The text part of the row: the bytes as characters up to the first zero byte; a
    // byte that is no printable character shows as '.'.
    std::string text() const {
        std::string characters;
        for (std::uint8_t byte : bytes()) {
            if (byte == 0) break;
            characters += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        }
        return characters;
    }
};

// Cuts the received bytes, in order, into records of at most eight bytes. Each record
// takes the next sequence number: lastSequence is advanced by one per record and holds
// the last number used afterwards.
std::vector<TraceRecord> cutIntoTraceRecords(std::span<const std::uint8_t> received, std::uint32_t& lastSequence);

}  // namespace serial

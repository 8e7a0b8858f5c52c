#pragma once
// One row of the trace window: up to eight received bytes and the running sequence
// number of the line that received them. Every line cuts its received bytes into these.

#include <array>
#include <cstdint>
#include <span>

namespace serial {

struct TraceRecord {
    static constexpr std::size_t kMaxBytes = 8;

    std::uint8_t count = 0;  // meaningful bytes in data, 1..8
    std::array<std::uint8_t, kMaxBytes> data{};
    std::uint32_t sequence = 0;  // the line's record number, counted from 1

    std::span<const std::uint8_t> bytes() const { return {data.data(), count}; }
};

}  // namespace serial

#pragma once

#include "system/ScsiSystem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quillet {

inline constexpr std::size_t kMaximumCdbLength = 16;
inline constexpr std::size_t kSenseDataLength = 18;

struct PassThroughRequest {
    std::uint32_t adapter = 0;
    std::uint8_t pathId = 0;
    std::uint8_t targetId = 0;
    std::uint8_t lun = 0;
    std::span<const std::uint8_t> cdb;  // at most 16 bytes
    bool dataIn = false;
    void* data = nullptr;  // handed to the driver as it is, without a copy
    std::uint32_t dataLength = 0;
    std::uint32_t timeOutSeconds = 0;
};

struct PassThroughResult {
    std::uint32_t transferred = 0;
    std::uint8_t scsiStatus = 0;
    std::array<std::uint8_t, kSenseDataLength> sense{};  // zero unless CHECK CONDITION
    std::uint32_t executionMilliseconds = 0;
};

// Sends one command to a logical unit of the adapter. Nothing when the adapter cannot be
// opened, the block is longer than 16 bytes or the driver rejects the request; a command
// the device ends with CHECK CONDITION is a result with status 2 and its sense data.
std::optional<PassThroughResult> executePassThrough(ScsiSystem& system, const PassThroughRequest& request);

}  // namespace quillet

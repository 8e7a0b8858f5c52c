#pragma once

#include "host/ScsiStatus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quillet {

inline constexpr std::size_t kMaximumCdbLength = 16;
inline constexpr std::size_t kSenseDataLength = 18;

// One SCSI command for a logical unit of an adapter. Bus, target and lun are carried whole;
// a host that cannot address a number refuses the command rather than cut it to another
// unit's.
struct PassThroughRequest {
    std::uint32_t adapter = 0;
    std::uint32_t pathId = 0;
    std::uint32_t targetId = 0;
    std::uint32_t lun = 0;
    std::span<const std::uint8_t> cdb;  // at most 16 bytes
    bool dataIn = false;
    void* data = nullptr;  // handed to the driver as it is, without a copy
    std::uint32_t dataLength = 0;
    std::uint32_t timeOutSeconds = 0;
};

// How a command that reached the device ended.
struct PassThroughResult {
    std::uint32_t transferred = 0;
    std::uint8_t scsiStatus = 0;
    std::array<std::uint8_t, kSenseDataLength> sense{};  // fixed format; zero unless CHECK CONDITION
    std::uint32_t executionMilliseconds = 0;
};

}  // namespace quillet

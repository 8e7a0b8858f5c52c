#pragma once

#include <array>
#include <cstdint>

namespace quillet {

// One logical unit found on an adapter. The texts are the raw inquiry bytes, neither
// trimmed nor checked; bytes the device did not send are zero.
struct DeviceRecord {
    std::int32_t bus = 0;
    std::int32_t targetId = 0;
    std::int32_t lun = 0;
    std::int32_t type = 0;  // peripheral device type, low five bits of inquiry byte 0
    std::array<char, 8> vendorId{};
    std::array<char, 16> productId{};
    std::array<char, 4> revisionLevel{};
    bool claimed = false;  // a driver of the host has taken the unit for its own use
};

}  // namespace quillet

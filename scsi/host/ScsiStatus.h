#pragma once
// SCSI status bytes the library tells apart.

#include <cstdint>

namespace quillet {

inline constexpr std::uint8_t kScsiStatusGood = 0;
inline constexpr std::uint8_t kScsiStatusCheckCondition = 2;

}  // namespace quillet

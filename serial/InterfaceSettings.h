#pragma once
// The interface settings of the profile: which COM port the lines open and whether the
// serial port shows its line errors. Section and value names are strings of the module.

#include <cstdint>

namespace serial {

inline constexpr std::uint32_t kIdsInterfaceSection = 31014;
inline constexpr std::uint32_t kIdsPortValue = 31015;
inline constexpr std::uint32_t kIdsShowErrorsValue = 31019;

inline constexpr int kDefaultComNumber = 1;
// Line errors are shown exactly when the value is 1.
inline constexpr int kShowErrorsYes = 1;

}  // namespace serial

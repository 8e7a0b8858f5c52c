#pragma once
// The interface settings of the profile: which COM port the lines open and whether the
// serial port shows its line errors; their names are in resources/ids/ProfileIds.h.

#include <cstdint>

namespace serial {

inline constexpr int kDefaultComNumber = 1;
// Line errors are shown exactly when the value is 1.
inline constexpr int kShowErrorsYes = 1;

}  // namespace serial

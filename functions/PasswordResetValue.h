#pragma once
// The value the reset of the operator panel's passwords sends after both of its commands:
// a setting of the technician's profile, four decimal digits, "6381" until changed.

#include <string>

namespace functions {

inline constexpr const char* kDefaultPasswordResetValue = "6381";

// The value the profile holds (the default when it holds none), as stored: it may have
// been edited by hand, so the caller checks it (protocol::isValidResetValue).
std::string passwordResetValue();

// Stores `value` when it is four decimal digits; false (nothing stored) otherwise.
bool setPasswordResetValue(const std::string& value);

}  // namespace functions

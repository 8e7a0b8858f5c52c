#pragma once

#include "system/RegistryValue.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quillet {

// Names and short texts are read into buffers of 256 bytes, terminator included.
inline constexpr std::size_t kRegistryTextBufferSize = 256;

// The text of a value read into such a buffer: its bytes up to the first zero byte, or
// nothing when the value does not fit the buffer.
std::optional<std::string> registryText(const RegistryValue& value);

// The text of a value of any length: its bytes up to the first zero byte.
std::string valueText(const RegistryValue& value);

}  // namespace quillet

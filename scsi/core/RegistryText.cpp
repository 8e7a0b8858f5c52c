/*
 * Turns the bytes of a registry value into text cut at the first zero byte; registryText applies
 * the 256-byte buffer limit and then delegates to valueText.
 */
#include "core/RegistryText.h"

#include <algorithm>

namespace quillet {

std::optional<std::string> registryText(const RegistryValue& value) {
    // Exactly 256 bytes still fits; 257 gives nothing.
    if (value.data.size() > kRegistryTextBufferSize) return std::nullopt;
    return valueText(value);
}

std::string valueText(const RegistryValue& value) {
    auto end = std::find(value.data.begin(), value.data.end(), std::uint8_t{0});
    return std::string(value.data.begin(), end);
}

}  // namespace quillet

#pragma once

#include "system/RegistryValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

enum class RegistryAccess { Read, ReadAndSetValue };

// An open registry key. Destroying it closes the key.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    virtual std::unique_ptr<RegistryKey> openSubKey(std::string_view name, RegistryAccess access) = 0;
    virtual std::optional<RegistryValue> queryValue(std::string_view name) = 0;
    // Writes the whole value at once; false when the write is refused.
    virtual bool setValue(std::string_view name, const RegistryValue& value) = 0;
    virtual std::optional<std::uint32_t> subKeyCount() = 0;
    virtual std::optional<std::string> subKeyName(std::uint32_t index) = 0;
};

}  // namespace quillet

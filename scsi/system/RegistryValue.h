#pragma once

#include <cstdint>
#include <vector>

namespace quillet {

enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,            // REG_SZ
    ExpandableString = 2,  // REG_EXPAND_SZ
    Binary = 3,            // REG_BINARY
    Number = 4,            // REG_DWORD
    MultiString = 7,       // REG_MULTI_SZ
};

// A value as stored: its type and its bytes (strings with their terminating zero byte).
struct RegistryValue {
    RegistryType type = RegistryType::None;
    std::vector<std::uint8_t> data;
};

}  // namespace quillet

#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// What one adapter tells about itself.
struct AdapterCapabilities {
    std::uint32_t maximumTransferLength = 0;
    std::int32_t initiatorId = -1;  // the adapter's own id on bus 0, -1 when not known
    std::string displayName;        // at most 255 bytes
};

}  // namespace quillet

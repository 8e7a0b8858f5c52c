/*
 * A COM number is looked up first in the overrides given at construction, then in a fixed table of
 * four device paths indexed from kFirst.
 */
#include "ComPortTable.h"

#include <array>
#include <utility>

namespace platform::comm {

ComPortTable::ComPortTable(std::map<int, std::string> overrides) : overrides_(std::move(overrides)) {}

std::optional<std::string> ComPortTable::defaultFor(int comNumber) {
    static const std::array<const char*, 4> kDefaults{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    if (comNumber < kFirst || comNumber > kLast) {
        return std::nullopt;
    }
    // COM 3 gives index 2, /dev/ttyUSB0.
    return kDefaults[static_cast<std::size_t>(comNumber - kFirst)];
}

std::optional<std::string> ComPortTable::nameFor(int comNumber) const {
    const auto found = overrides_.find(comNumber);
    if (found != overrides_.end() && !found->second.empty()) {
        return found->second;
    }
    return defaultFor(comNumber);
}

}  // namespace platform::comm

/*
 * Reads an adapter's entry in the registry's SCSI device map. readDeviceMapEntry takes the driver
 * service name from the port key's "Driver" value, then the initiator id from a subkey of "Scsi
 * Bus 0". Each field is filled only when its key and value can be read.
 */
#include "core/DeviceMapEntry.h"

#include "core/RegistryText.h"

#include <cstdio>
#include <string_view>

namespace quillet {
namespace {

constexpr std::string_view kInitiatorPrefix = "Initiator Id";

// The first subkey of the bus key whose name begins with "Initiator Id" decides: the
// number after the prefix, when there is one.
std::optional<std::int32_t> initiatorIdOf(RegistryKey& busKey) {
    auto count = busKey.subKeyCount();
    if (!count) return std::nullopt;
    for (std::uint32_t index = 0; index < *count; ++index) {
        auto name = busKey.subKeyName(index);
        // A subkey name that does not fit the registry text buffer ends the search with no id; it
        // is not skipped.
        if (!name || name->size() >= kRegistryTextBufferSize) return std::nullopt;
        if (name->compare(0, kInitiatorPrefix.size(), kInitiatorPrefix) != 0) continue;
        unsigned long number = 0;
        auto rest = name->substr(kInitiatorPrefix.size());
        // For "Initiator Id 7", sscanf skips the blank and reads 7. A name with no number after
        // the prefix gives no id.
        if (std::sscanf(rest.c_str(), "%lu", &number) != 1) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    }
    return std::nullopt;
}

}  // namespace

DeviceMapEntry readDeviceMapEntry(ScsiSystem& system, std::uint32_t adapter) {
    DeviceMapEntry entry;
    auto portKey =
        system.openMachineKey("HARDWARE\\DEVICEMAP\\Scsi\\Scsi Port " + std::to_string(adapter), RegistryAccess::Read);
    if (portKey == nullptr) return entry;
    if (auto driver = portKey->queryValue("Driver")) {
        // A value that registryText cannot turn into text leaves the driver name empty.
        entry.driver = registryText(*driver).value_or("");
    }
    if (auto busKey = portKey->openSubKey("Scsi Bus 0", RegistryAccess::Read)) {
        entry.initiatorId = initiatorIdOf(*busKey);
    }
    return entry;
}

}  // namespace quillet

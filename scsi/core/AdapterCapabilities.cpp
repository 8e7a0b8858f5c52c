#include "core/AdapterCapabilities.h"

#include "core/DeviceMapEntry.h"
#include "core/DeviceTreeSearch.h"
#include "system/DeviceControl.h"

namespace quillet {
namespace {

constexpr std::uint32_t kPageSize = 4096;

// A direct transfer may straddle one page more than its length fills, so the adapter's
// page limit allows one page less than it names. With a page count of 0 the product wraps
// and the adapter's own maximum is the limit.
std::uint32_t maximumTransferLength(const IoScsiCapabilities& caps) {
    std::uint32_t byPages = (caps.MaximumPhysicalPages - 1) * kPageSize;
    return byPages > caps.MaximumTransferLength ? caps.MaximumTransferLength : byPages;
}

}  // namespace

std::optional<AdapterCapabilities> queryAdapterCapabilities(ScsiSystem& system, std::uint32_t adapter) {
    auto device = system.openAdapter(adapter);
    if (device == nullptr) return std::nullopt;
    IoScsiCapabilities caps{};
    auto returned = device->control(kIoctlScsiGetCapabilities, nullptr, 0, &caps, sizeof caps);
    if (!returned || *returned != sizeof caps) return std::nullopt;

    AdapterCapabilities result;
    result.maximumTransferLength = maximumTransferLength(caps);
    result.displayName = "Scsi Port " + std::to_string(adapter);
    auto mapEntry = readDeviceMapEntry(system, adapter);
    if (mapEntry.initiatorId) result.initiatorId = *mapEntry.initiatorId;
    if (!mapEntry.driver.empty()) {
        if (auto description = findDeviceDescription(system, mapEntry.driver)) {
            result.displayName = std::move(*description);
        }
    }
    return result;
}

}  // namespace quillet

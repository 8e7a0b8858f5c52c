#pragma once

#include "host/ScsiHost.h"
#include "system/ScsiSystem.h"

#include <memory>

namespace quillet {

// The library's operations worked out over a host that offers SCSI port devices, a
// registry with the SCSI device map and the environment's "Path" value, and a device tree.
class PortDriverHost final : public ScsiHost {
public:
    explicit PortDriverHost(std::unique_ptr<ScsiSystem> system);

    std::uint32_t countAdapters() override;
    std::optional<AdapterCapabilities> adapterCapabilities(std::uint32_t adapter) override;
    std::optional<std::vector<DeviceRecord>> devices(std::uint32_t adapter) override;
    std::optional<PassThroughResult> execute(const PassThroughRequest& request) override;
    bool rescanBus(std::uint32_t adapter) override;
    bool install() override;
    bool uninstall() override;

private:
    std::unique_ptr<ScsiSystem> system_;
};

}  // namespace quillet

#pragma once

#include "system/ScsiSystem.h"

namespace quillet {

// The host when no backend can serve it: there are no adapters, no registry keys, no
// device tree and no module name, so every operation ends in its failure result.
class UnavailableSystem final : public ScsiSystem {
public:
    std::unique_ptr<AdapterDevice> openAdapter(std::uint32_t adapter) override;
    std::unique_ptr<RegistryKey> openMachineKey(std::string_view path, RegistryAccess access) override;
    std::optional<DevNode> rootDevNode() override;
    std::optional<DevNode> firstChild(DevNode node) override;
    std::optional<DevNode> nextSibling(DevNode node) override;
    std::optional<std::string> devNodeProperty(DevNode node, DevNodeProperty property) override;
    std::optional<std::string> moduleFileName() override;
    void broadcastSettingChange(std::string_view area) override;
    std::uint32_t tickCount() override;
};

}  // namespace quillet

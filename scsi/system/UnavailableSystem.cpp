/*
 * Answers every ScsiSystem call with its failure result: null devices and keys, empty optionals
 * for tree nodes, properties and the module name, and a broadcast that does nothing. The tick
 * count stays at 0.
 */
#include "system/UnavailableSystem.h"

namespace quillet {

std::unique_ptr<AdapterDevice> UnavailableSystem::openAdapter(std::uint32_t) { return nullptr; }

std::unique_ptr<RegistryKey> UnavailableSystem::openMachineKey(std::string_view, RegistryAccess) { return nullptr; }

std::optional<DevNode> UnavailableSystem::rootDevNode() { return std::nullopt; }

std::optional<DevNode> UnavailableSystem::firstChild(DevNode) { return std::nullopt; }

std::optional<DevNode> UnavailableSystem::nextSibling(DevNode) { return std::nullopt; }

std::optional<std::string> UnavailableSystem::devNodeProperty(DevNode, DevNodeProperty) { return std::nullopt; }

std::optional<std::string> UnavailableSystem::moduleFileName() { return std::nullopt; }

void UnavailableSystem::broadcastSettingChange(std::string_view) {}

std::uint32_t UnavailableSystem::tickCount() { return 0; }

}  // namespace quillet

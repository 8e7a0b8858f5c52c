#pragma once

#include "system/AdapterDevice.h"
#include "system/RegistryKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// A node of the configuration manager's device tree.
using DevNode = std::uint32_t;

enum class DevNodeProperty { Service, DeviceDescription };

// The host facilities the library works with: the SCSI port devices, the registry, the
// configuration manager's device tree, the library's own file name, the setting-change
// broadcast and the tick count. One backend per kind of host implements it.
class ScsiSystem {
public:
    virtual ~ScsiSystem() = default;

    // Opens SCSI port device number `adapter` for reading and writing; nothing when it
    // does not exist or cannot be opened.
    virtual std::unique_ptr<AdapterDevice> openAdapter(std::uint32_t adapter) = 0;

    // Opens a key below HKEY_LOCAL_MACHINE.
    virtual std::unique_ptr<RegistryKey> openMachineKey(std::string_view path, RegistryAccess access) = 0;

    virtual std::optional<DevNode> rootDevNode() = 0;
    virtual std::optional<DevNode> firstChild(DevNode node) = 0;
    virtual std::optional<DevNode> nextSibling(DevNode node) = 0;
    virtual std::optional<std::string> devNodeProperty(DevNode node, DevNodeProperty property) = 0;

    // The full file name of the loaded library, as the host reports it.
    virtual std::optional<std::string> moduleFileName() = 0;

    // Tells every top-level window that the named settings area changed and waits until
    // they have handled it.
    virtual void broadcastSettingChange(std::string_view area) = 0;

    // Milliseconds since the host started, wrapping at 32 bits.
    virtual std::uint32_t tickCount() = 0;
};

}  // namespace quillet

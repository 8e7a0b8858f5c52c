/*
 * PortDriverHost owns the ScsiSystem and forwards each operation to the free function for that
 * task, passing the system along. It keeps no other state, so its methods need no particular call
 * order.
 */
#include "core/PortDriverHost.h"

#include "core/AdapterCapabilities.h"
#include "core/AdapterCount.h"
#include "core/BusRescan.h"
#include "core/DeviceEnumeration.h"
#include "core/PassThrough.h"
#include "core/SearchPathInstaller.h"

namespace quillet {

// The host takes ownership of the system. Every method dereferences system_, so a null pointer
// must not be passed.
PortDriverHost::PortDriverHost(std::unique_ptr<ScsiSystem> system) : system_(std::move(system)) {}

// The quillet:: prefix selects the free function, which the member of the same name would
// otherwise hide. rescanBus below needs it for the same reason.
std::uint32_t PortDriverHost::countAdapters() { return quillet::countAdapters(*system_); }

std::optional<AdapterCapabilities> PortDriverHost::adapterCapabilities(std::uint32_t adapter) {
    return queryAdapterCapabilities(*system_, adapter);
}

std::optional<std::vector<DeviceRecord>> PortDriverHost::devices(std::uint32_t adapter) {
    return enumerateDevices(*system_, adapter);
}

std::optional<PassThroughResult> PortDriverHost::execute(const PassThroughRequest& request) {
    return executePassThrough(*system_, request);
}

bool PortDriverHost::rescanBus(std::uint32_t adapter) { return quillet::rescanBus(*system_, adapter); }

bool PortDriverHost::install() { return installLibraryFolder(*system_); }

bool PortDriverHost::uninstall() { return uninstallLibraryFolder(*system_); }

}  // namespace quillet

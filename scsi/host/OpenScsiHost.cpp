/*
 * Chooses the host for each call: the Linux host, or a port-driver host over a fixture file; a
 * fixture that fails to load gives a port-driver host over a system that offers nothing.
 */
#include "host/OpenScsiHost.h"

#include "core/PortDriverHost.h"
#include "host/DebugOutput.h"
#include "linux/LinuxHost.h"
#include "system/UnavailableSystem.h"
#include "system/fixture/FixtureSystem.h"

#include <cstdlib>

namespace quillet {
namespace {

std::unique_ptr<ScsiHost> hostWithoutAdapters() {
    return std::make_unique<PortDriverHost>(std::make_unique<UnavailableSystem>());
}

}  // namespace

std::unique_ptr<ScsiHost> openScsiHost() {
    const char* fixturePath = std::getenv(kFixtureVariable);
    // An empty variable counts as unset.
    if (fixturePath == nullptr || *fixturePath == '\0') return runningLinuxHost();
    auto loaded = FixtureSystem::load(fixturePath);
    // load yields either the loaded system or an error text; on error the text is printed and a
    // host is still returned, so callers never get null.
    if (auto* error = std::get_if<std::string>(&loaded)) {
        debugOutput(*error);
        return hostWithoutAdapters();
    }
    return std::make_unique<PortDriverHost>(std::move(std::get<std::unique_ptr<FixtureSystem>>(loaded)));
}

}  // namespace quillet

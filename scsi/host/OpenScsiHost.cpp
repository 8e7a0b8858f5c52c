#include "host/OpenScsiHost.h"

#include "core/PortDriverHost.h"
#include "system/UnavailableSystem.h"
#include "system/fixture/FixtureSystem.h"

#include <cstdio>
#include <cstdlib>

namespace quillet {
namespace {

std::unique_ptr<ScsiHost> hostWithoutAdapters() {
    return std::make_unique<PortDriverHost>(std::make_unique<UnavailableSystem>());
}

}  // namespace

std::unique_ptr<ScsiHost> openScsiHost() {
    const char* fixturePath = std::getenv(kFixtureVariable);
    if (fixturePath == nullptr || *fixturePath == '\0') return hostWithoutAdapters();
    auto loaded = FixtureSystem::load(fixturePath);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "Quillet: %s\n", error->c_str());
        return hostWithoutAdapters();
    }
    return std::make_unique<PortDriverHost>(std::move(std::get<std::unique_ptr<FixtureSystem>>(loaded)));
}

}  // namespace quillet

/*
 * Chooses the backend for one call. When QUILLET_FIXTURE is unset or empty, or its file fails to
 * load, this gives the unavailable system, and a load failure's text goes to stderr. Otherwise it
 * gives the simulated system that the file describes.
 */
#include "system/HostSystem.h"

#include "system/UnavailableSystem.h"
#include "system/fixture/FixtureSystem.h"

#include <cstdio>
#include <cstdlib>

namespace quillet {

std::unique_ptr<ScsiSystem> openHostSystem() {
    const char* fixturePath = std::getenv(kFixtureVariable);
    if (fixturePath == nullptr || *fixturePath == '\0') {
        return std::make_unique<UnavailableSystem>();
    }
    auto loaded = FixtureSystem::load(fixturePath);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "Quillet: %s\n", error->c_str());
        return std::make_unique<UnavailableSystem>();
    }
    return std::move(std::get<std::unique_ptr<FixtureSystem>>(loaded));
}

}  // namespace quillet

// Quillet's simulated host: the fixture reader on any text.
// Properties: a fixture is read or refused with a reason; every registry value read
// writes back into a value that writes back the same.

#include <exception>
#include <string>

#include "FuzzInput.h"
#include "system/fixture/FixtureParser.h"
#include "system/fixture/RegistryValueJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    quillet::FixtureModel model;
    try {
        model = quillet::parseFixture(json);
    } catch (const std::exception&) {
        return 0;  // refused, as FixtureSystem::load reports it
    }
    for (const auto& entry : model.registry) {
        for (const auto& [name, value] : entry.values) {
            const auto written = quillet::registryValueToJson(value);
            fuzz::require(quillet::registryValueToJson(quillet::registryValueFromJson(written)) == written);
        }
    }
    return 0;
}

#include "core/DeviceTreeSearch.h"

#include "core/RegistryText.h"

#include <algorithm>
#include <cctype>

namespace quillet {
namespace {

std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A property as read into a 256-byte buffer: empty when it is absent or does not fit.
std::string propertyText(ScsiSystem& system, DevNode node, DevNodeProperty property) {
    auto text = system.devNodeProperty(node, property);
    if (!text || text->size() >= kRegistryTextBufferSize) return {};
    return *text;
}

// Pre-order below `node`; the node itself is not compared.
std::optional<DevNode> findByService(ScsiSystem& system, DevNode node, const std::string& wanted) {
    for (auto child = system.firstChild(node); child; child = system.nextSibling(*child)) {
        if (upperCase(propertyText(system, *child, DevNodeProperty::Service)) == wanted) return child;
        if (auto found = findByService(system, *child, wanted)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findDeviceDescription(ScsiSystem& system, const std::string& driver) {
    auto root = system.rootDevNode();
    if (!root) return std::nullopt;
    auto node = findByService(system, *root, upperCase(driver));
    if (!node) return std::nullopt;
    auto description = system.devNodeProperty(*node, DevNodeProperty::DeviceDescription);
    if (!description || description->size() >= kRegistryTextBufferSize) return std::nullopt;
    return description;
}

}  // namespace quillet

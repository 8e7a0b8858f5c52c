#include "core/DeviceTreeSearch.h"

#include "core/RegistryText.h"

#include <algorithm>
#include <cctype>
#include <vector>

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

// Pre-order below `root`; the root itself is not compared. The ancestors of the node being
// compared are kept in a list of their own rather than on the thread's stack, so a tree of
// any depth is searched.
std::optional<DevNode> findByService(ScsiSystem& system, DevNode root, const std::string& wanted) {
    std::vector<DevNode> ancestors;
    for (auto node = system.firstChild(root); node;) {
        if (upperCase(propertyText(system, *node, DevNodeProperty::Service)) == wanted) return node;
        if (auto child = system.firstChild(*node)) {
            ancestors.push_back(*node);
            node = child;
            continue;
        }
        node = system.nextSibling(*node);
        while (!node && !ancestors.empty()) {
            node = system.nextSibling(ancestors.back());
            ancestors.pop_back();
        }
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

/*
 * Converts the profile's texts. deviceAddressFromText reads any text leniently into an address
 * byte, isDeviceText accepts only the texts the parameter dialog may store, and
 * modelFamilyFromName defers to the protocol's model lookup.
 */
#include "DeviceSettings.h"

#include <cctype>

#include "protocol/ModelFamily.h"

namespace app {

std::uint8_t deviceAddressFromText(const std::string& deviceText) {
    if (deviceText == "Pavona") return 0xBF;
    // The first three characters are skipped unread, so "XY 9abc" gives 0x89. Texts of three
    // characters or fewer have no digits and give 0x80.
    const std::string rest = deviceText.size() > 3 ? deviceText.substr(3) : std::string();
    std::size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    unsigned long value = 0;
    for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i) {
        value = value * 10 + static_cast<unsigned long>(rest[i] - '0');
        value &= 0xFFFFFFFFul;  // an unsigned 32-bit number, wrapping as the conversion does
    }
    // Bit 7 is always set. For "ID 300": 300 & 0xFF = 0x2C, and 0x2C | 0x80 = 0xAC.
    return static_cast<std::uint8_t>((value & 0xFFu) | 0x80u);
}

bool isDeviceText(const std::string& deviceText) {
    if (deviceText == "Pavona") return true;
    if (!deviceText.starts_with("ID ")) return false;
    const std::string id = deviceText.substr(3);
    // One or two characters only, so stoi below cannot overflow.
    if (id.empty() || id.size() > 2) return false;
    for (const char c : id) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // "ID 05" is accepted as 5; "ID 16" is refused.
    return std::stoi(id) <= 15;
}

int modelFamilyFromName(const std::string& modelName) { return protocol::modelFamilyNamed(modelName).number; }

}  // namespace app

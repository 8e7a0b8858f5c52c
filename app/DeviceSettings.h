#pragma once
// Turning the profile's device and model texts into the device address byte and the
// model family.

#include <cstdint>
#include <string>

namespace app {

// "Pavona" is device 63 (0xBF); otherwise the text after its first three characters
// ("ID ") is read as an unsigned decimal number (leading blanks skipped, reading stops at
// the first non-digit, no digit gives 0) whose low 8 bits are or-ed with 0x80.
std::uint8_t deviceAddressFromText(const std::string& deviceText);

// True for "Pavona" and for "ID " followed by a device id from 0 to 15 (one or two digits):
// the texts the parameter dialog stores.
bool isDeviceText(const std::string& deviceText);

// "Tessiva" is family 0, "Varnis" 2, every other text 1; exact and case-sensitive.
int modelFamilyFromName(const std::string& modelName);

}  // namespace app

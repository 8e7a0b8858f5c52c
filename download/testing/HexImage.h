#pragma once
// Firmware images for the download tests and benchmarks: Intel HEX records of made-up
// data, as the boot devices check them.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

namespace download::testing {

// An Intel HEX image of `dataBytes` bytes in data records of at most `perRecord` bytes,
// each line ending in CR LF, then the end record; `damaged` breaks the checksum of the
// first record.
inline std::string hexImage(std::size_t dataBytes, std::size_t perRecord, bool damaged = false) {
    std::string image;
    char field[16];
    for (std::size_t address = 0; address < dataBytes; address += perRecord) {
        const std::size_t length = std::min(perRecord, dataBytes - address);
        unsigned sum = static_cast<unsigned>(length + (address >> 8) + (address & 0xFF));
        std::snprintf(field, sizeof field, ":%02X%04X00", static_cast<unsigned>(length),
                      static_cast<unsigned>(address & 0xFFFF));
        image += field;
        for (std::size_t i = 0; i < length; ++i) {
            const auto value = static_cast<unsigned>((address + i) * 7 % 251);
            sum += value;
            std::snprintf(field, sizeof field, "%02X", value);
            image += field;
        }
        std::snprintf(field, sizeof field, "%02X\r\n",
                      (0x100 - (sum & 0xFF) + (damaged && address == 0 ? 1 : 0)) & 0xFF);
        image += field;
    }
    return image + ":00000001FF\r\n";
}

}  // namespace download::testing

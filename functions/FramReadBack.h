#pragma once
// What the FRAM read back after a load shows against the image written into it: how many
// bytes differ and where the first of them lies.

#include <cstdint>
#include <span>

namespace functions {

struct FramDifference {
    int differing = 0;      // bytes that differ where both hold one
    int firstAddress = -1;  // FRAM address of the first of them, -1 for none
    bool operator==(const FramDifference&) const = default;
};

// Compares `readBack` with `written` byte by byte over the length both have.
FramDifference compareReadBack(std::span<const std::uint8_t> written, std::span<const std::uint8_t> readBack);

}  // namespace functions

#pragma once
// The replies of the reference positions read into offsets and values: the position
// offsets (1250 / A01, two hexadecimal digits each, a signed byte) and the three
// reference values (1252 / A02, four hexadecimal digits each). A position the reply does
// not hold whole in its data part, or holds in other than hexadecimal digits, is empty.
// A whole set, as the dialog holds it, is a ReferenceSet.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace functions {

inline constexpr std::size_t kReferenceValueCount = 3;

// The reference set of a controller: its position offsets in wire order (as many as the
// model family has) and its three reference values.
struct ReferenceSet {
    std::vector<std::int8_t> offsets;
    std::array<std::uint16_t, kReferenceValueCount> values{};
    bool operator==(const ReferenceSet&) const = default;
};

// The first `count` offsets, in wire order; where the data begins is the model family's.
std::vector<std::optional<std::int8_t>> readOffsets(std::span<const std::uint8_t> reply, int modelFamily,
                                                    std::size_t count);

// The three reference values, in wire order.
std::array<std::optional<std::uint16_t>, kReferenceValueCount> readReferenceValues(std::span<const std::uint8_t> reply,
                                                                                   int modelFamily);

}  // namespace functions

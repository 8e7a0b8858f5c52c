#pragma once
// The replies of the FRAM access read into records: the FRAM size the size reply names
// (1282 / C00) and the image a read reply carries (1280 / C01, two hexadecimal digits
// per byte in its data part).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace functions {

struct FramSize {
    std::uint16_t code;   // as the controller reports it: 0, 1 or 2
    std::uint16_t bytes;  // 512 for code 0, 2048 for codes 1 and 2
    bool operator==(const FramSize&) const = default;
};

// The size code (four decimal digits at the start of the data part); empty for a code
// other than 0 to 2 or a reply without one.
std::optional<FramSize> readFramSize(std::span<const std::uint8_t> reply);

struct FramImage {
    // The bytes that lie whole at the front of the data part, at most the FRAM's size.
    std::vector<std::uint8_t> bytes;
    // Whether the data part holds exactly the FRAM's size in hexadecimal digits (either
    // case): only then are the bytes the FRAM's content.
    bool complete = false;
    bool operator==(const FramImage&) const = default;
};

// The image of a FRAM of `framSize` bytes.
FramImage readFramImage(std::span<const std::uint8_t> reply, std::size_t framSize);

}  // namespace functions

#pragma once
// The FRAM image files of the FRAM access: the raw FRAM content, 512 or 2048 bytes, no
// header. What goes wrong with a file is told in words that name the file and the reason
// (missing, not readable as a file, the wrong size), each its own text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace functions {

inline constexpr std::size_t kSmallFramImage = 512;
inline constexpr std::size_t kLargeFramImage = 2048;

// The image in `file`; the failure is the text of the box that tells the technician.
platform::Result<std::vector<std::uint8_t>> readFramImageFile(const std::filesystem::path& file);

// Stores the image whole in `file` (platform/FileReplace.h); the failure is the box's text.
platform::Result<void> writeFramImageFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& image);

}  // namespace functions

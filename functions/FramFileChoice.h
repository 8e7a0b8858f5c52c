#pragma once
// The FRAM image files as the technician chooses them in the file dialog: the image a
// load writes into the FRAM, read whole (FramImageFile.h), and the file a save stores
// the FRAM in, written whole. A file dialog the technician cancels is his choice, not a
// failure: nothing is told then.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Dialogue.h"
#include "platform/Types.h"

namespace functions {

struct ChosenFramImage {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;  // 512 or 2048
};

// Asks for the image to load and reads it; empty when none was chosen or the file cannot
// be loaded (the technician was told why, in a box over `owner`).
std::optional<ChosenFramImage> chooseFramImageToLoad(platform::Handle owner);

// Asks where to store `image` (the save dialog asks before it replaces a file) and writes
// it there whole: IDOK telling where it is stored, or IDCANCEL telling why not (nothing
// when no file was chosen).
Outcome saveFramImageAs(platform::Handle owner, const std::vector<std::uint8_t>& image);

}  // namespace functions

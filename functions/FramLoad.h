#pragma once
// What a FRAM load keeps beside its dialogue with the controller: the image the
// technician chose, the backup of the FRAM kept before the first block changes it, and
// the walk over the image's blocks; and from these, what the load tells as it ends
// (FramTexts.h): written, read back alike or different, or ended part-way.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "Dialogue.h"
#include "FramBlockWalk.h"
#include "FramFileChoice.h"
#include "platform/Types.h"

namespace functions {

class FramLoad {
public:
    // Asks for the image and reads it; false when none was chosen or it cannot be loaded
    // (the technician was told why, in a box over `owner`).
    bool choose(platform::Handle owner);
    std::size_t size() const { return m_image.bytes.size(); }
    // Keeps `fram` in a backup beside the image; the notice of why it could not be kept.
    std::optional<Notice> keepBackup(std::uint8_t deviceAddress, std::span<const std::uint8_t> fram);
    // The walk over the image's blocks: startBlocks() begins it at address 0, nextBlock()
    // takes the next block as the one under way (false when every block is taken).
    const FramBlockWalk& blocks() const { return m_blocks; }
    void startBlocks() { m_blocks.start(m_image.bytes); }
    bool nextBlock() { return m_blocks.next(); }

    // Every block is written, and read back as `readBack` when there is one: IDOK telling
    // that the load is done and where the backup is, or IDCANCEL telling where the FRAM
    // differs from the image and how to restore it.
    Outcome written(std::optional<std::span<const std::uint8_t>> readBack) const;
    // `told` (if anything), then that the FRAM is partly written, up to the block under
    // way, and how to restore it.
    Notice partlyWritten(const Notice& told) const;

private:
    ChosenFramImage m_image;
    std::filesystem::path m_backup;  // empty while none is kept
    FramBlockWalk m_blocks;
};

}  // namespace functions

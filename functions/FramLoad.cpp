/*
 * Keeps the state of a FRAM load between its steps. choose() fills the image, and keepBackup()
 * records the backup path that every later notice mentions. written() or partlyWritten() then
 * build the closing notice from the image, the backup and the block walk.
 */
#include "FramLoad.h"

#include "FramBackup.h"
#include "FramReadBack.h"
#include "FramTexts.h"
#include "platform/Messages.h"

namespace functions {

bool FramLoad::choose(platform::Handle owner) {
    auto chosen = chooseFramImageToLoad(owner);
    if (!chosen) return false;
    // Replaces any image chosen before, so the block walk must be started after this.
    m_image = std::move(*chosen);
    return true;
}

std::optional<Notice> FramLoad::keepBackup(std::uint8_t deviceAddress, std::span<const std::uint8_t> fram) {
    auto backup = keepFramBackup(m_image.file, deviceAddress, fram);
    // On failure m_backup stays as it was, and the notice tells why.
    if (!backup) return framBackupFailed(backup.error());
    m_backup = std::move(backup).value();
    return std::nullopt;
}

Outcome FramLoad::written(std::optional<std::span<const std::uint8_t>> readBack) const {
    // Without a read-back the load is reported as written but not verified.
    if (!readBack) return {platform::IDOK, framWritten(false, m_backup)};
    const FramDifference difference = compareReadBack(m_image.bytes, *readBack);
    // Any differing byte turns the outcome into IDCANCEL, with the count, the first address and
    // how to restore.
    if (difference.differing != 0) return {platform::IDCANCEL, framReadBackDiffers(difference, size(), m_backup)};
    return {platform::IDOK, framWritten(true, m_backup)};
}

Notice FramLoad::partlyWritten(const Notice& told) const {
    return framPartlyWritten(told, m_blocks.address(), size(), m_backup);
}

}  // namespace functions

/*
 * Builds the FRAM access's notices from language-module texts filled in by formatText. Error
 * notices share the FRAM caption and error icon through framError. The saved, written and marker
 * notices carry the information icon. The written, differs and partly-written notices take the
 * backup path, which two helpers turn into a kept-backup sentence or restore instructions; a
 * separate text is used when no backup exists.
 */
#include "FramTexts.h"

#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/ShellIds.h"

namespace functions {
namespace {

std::string text(unsigned id) { return platform::loadString(id); }

// "The FRAM as it was before is kept in ...", or nothing without a backup.
std::string backupKept(const std::filesystem::path& backup) {
    // An empty path gives an empty string, so framWritten adds nothing when no backup was kept.
    return backup.empty() ? std::string() : platform::formatText(text(ids::kIdsFramBackupKept), backup.string());
}

std::string restoreText(const std::filesystem::path& backup) {
    if (backup.empty()) return text(ids::kIdsFramNoBackupToRestore);
    // The path is passed twice, once for each place the restore text names it.
    return platform::formatText(text(ids::kIdsFramRestoreFromBackup), backup.string(), backup.string());
}

}  // namespace

Notice framError(std::string text) {
    return {std::move(text), platform::loadString(ids::kIdsFramCaption), platform::MessageIcon::Error};
}

Notice framError(unsigned textId) { return framError(text(textId)); }

Notice framReadIncomplete(std::size_t received, std::size_t size) {
    return framError(
        platform::formatText(text(ids::kIdsFramReadIncomplete), static_cast<int>(received), static_cast<int>(size)));
}

Notice framSaved(std::size_t size, const std::string& file) {
    return {platform::formatText(text(ids::kIdsFramSaved), static_cast<int>(size), file), text(ids::kIdsFramCaption),
            platform::MessageIcon::Information};
}

Notice framBackupFailed(const std::string& reason) {
    return framError(platform::formatText(text(ids::kIdsFramBackupFailed), reason));
}

Notice framWritten(bool verified, const std::filesystem::path& backup) {
    // When verified, the backup sentence is formatted into the verified text; otherwise it is
    // appended to the plain written text.
    const std::string written = verified ? platform::formatText(text(ids::kIdsFramWrittenVerified), backupKept(backup))
                                         : text(ids::kIdsFramWritten) + backupKept(backup);
    // The written notice uses the application caption, not the FRAM caption.
    return {written, text(ids::kIdsAppCaption), platform::MessageIcon::Information};
}

Notice framReadBackDiffers(const FramDifference& difference, std::size_t size, const std::filesystem::path& backup) {
    // The sizes are narrowed to int for the format; differing and firstAddress go in as they are.
    return framError(platform::formatText(text(ids::kIdsFramVerifyFailed), difference.differing, static_cast<int>(size),
                                          difference.firstAddress, restoreText(backup)));
}

Notice markerWritten() {
    // The marker notice uses the application caption with the information icon.
    return notice(ids::kIdsMarkerWritten, ids::kIdsAppCaption, platform::MessageIcon::Information);
}

Notice framPartlyWritten(const Notice& told, std::size_t blockAddress, std::size_t size,
                         const std::filesystem::path& backup) {
    const std::string partly = platform::formatText(text(ids::kIdsFramPartlyWritten), static_cast<int>(blockAddress),
                                                    static_cast<int>(size), restoreText(backup));
    // Any earlier text comes first, separated by a blank line. An empty told text leaves only the
    // partly-written text. The box always carries the warning icon.
    return {told.text.empty() ? partly : told.text + "\n\n" + partly, text(ids::kIdsFramCaption),
            platform::MessageIcon::Warning};
}

}  // namespace functions

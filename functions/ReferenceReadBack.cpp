/*
 * Compares a read-back set with the one written, in two calls that follow the two read-back
 * replies. Any differences are collected as one text, and result and notice are built from that
 * text.
 */
#include "ReferenceReadBack.h"

#include "platform/DialogLabels.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace functions {
namespace {

// Adds each entry whose value read back is not the one written.
template <class Read, class Written>
void noteDifferences(std::string& differs, const platform::Dialog& dialog, std::span<const ids::SpinIds> entries,
                     const Read& read, const Written& written) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Any entry the reply lacks counts as a difference, even though nothing can be compared
        // for it.
        if (read[i] && *read[i] == written[i]) continue;
        if (!differs.empty()) differs += ", ";
        // An int8_t offset converts to int for std::to_string, so it prints as a number such as
        // -3.
        differs += platform::labelOf(dialog, entries[i].edit) + ": " +
                   (read[i] ? std::to_string(*read[i]) : std::string("?")) + " (written " + std::to_string(written[i]) +
                   ")";
    }
}

}  // namespace

void ReadBackComparison::compareOffsets(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                        std::span<const std::uint8_t> reply, const ReferenceSet& written) {
    // Clearing here starts each comparison fresh, so compareValues must come after compareOffsets
    // of the same read-back.
    m_differs.clear();
    noteDifferences(m_differs, dialog, variant.offsets, readOffsets(reply, variant.modelFamily, written.offsets.size()),
                    written.offsets);
}

void ReadBackComparison::compareValues(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                       std::span<const std::uint8_t> reply, const ReferenceSet& written) {
    // The values are appended to the offset differences, so offsets come first in the text.
    noteDifferences(m_differs, dialog, variant.values, readReferenceValues(reply, variant.modelFamily), written.values);
}

// Any difference makes the dialog end with IDCANCEL, even though the write itself went through.
int ReadBackComparison::result() const { return m_differs.empty() ? platform::IDOK : platform::IDCANCEL; }

Notice ReadBackComparison::notice() const {
    if (!m_differs.empty()) {
        // A difference is shown as an error under the line-failure caption.
        return {platform::formatText(platform::loadString(ids::kIdsReferenceReadBackDiffers), m_differs),
                platform::loadString(ids::kIdsLineFailureCaption), platform::MessageIcon::Error};
    }
    // A matching read-back joins two texts, separated by a blank line, under the application
    // caption.
    return {
        platform::loadString(ids::kIdsReferenceWritten) + "\n\n" + platform::loadString(ids::kIdsReferenceReadBackSame),
        platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Information};
}

}  // namespace functions

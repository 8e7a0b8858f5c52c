/*
 * Checks a reference set before it is written, in a fixed order. First the raw text of each value
 * entry is tested. Then the dialog's data exchange reads the fields back. Then each offset is
 * accepted, or else refused or noted, depending on the variant's reading. Last, the technician
 * confirms. refusedEntry builds the text that names an entry and its allowed range, and refuse
 * shows it in a warning box and yields false, so every early return in readyToWrite both tells the
 * technician and stops the write.
 */
#include "ReferenceWriteCheck.h"

#include "OffsetText.h"
#include "platform/Dialog.h"
#include "platform/DialogLabels.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "resources/ids/FunctionIds.h"

namespace functions {
namespace {

// Says which entry holds `text` that is not a number from `minimum` to `maximum`.
std::string refusedEntry(const platform::Dialog& dialog, unsigned edit, const std::string& text, int minimum,
                         int maximum) {
    // The entry is named by the label of its edit control, and the text as typed and the allowed
    // range fill the loaded format text.
    return platform::formatText(platform::loadString(ids::kIdsReferenceEntryRefused), platform::labelOf(dialog, edit),
                                text, minimum, maximum);
}

// The box that names the refused entry and says nothing was written; false.
bool refuse(const platform::Dialog& dialog, const std::string& entry) {
    platform::messageBox(platform::formatText(platform::loadString(ids::kIdsReferenceNothingWritten), entry),
                         platform::loadString(ids::kIdsConfirmCaption), platform::MessageIcon::Warning,
                         platform::MessageButtons::Ok, dialog.handle());
    return false;
}

}  // namespace

bool readyToWrite(platform::Dialog& dialog, const ReferenceVariant& variant, ReferenceFields& fields) {
    for (const ids::SpinIds& entry : variant.values) {
        const std::string text = dialog.itemText(entry.edit);
        // The range named is 0 to 0xFFFF. The first value that fails returns at once, so later
        // entries are not checked and updateData never runs.
        if (!readReferenceValueText(text)) return refuse(dialog, refusedEntry(dialog, entry.edit, text, 0, 0xFFFF));
    }
    // A failed data exchange returns false without a box of its own here.
    if (!dialog.updateData(true)) return false;
    std::string kept;  // the lenient variants' notes on offsets they write as stored
    for (std::size_t k = 0; k < variant.offsets.size(); ++k) {
        // An accepted offset adds nothing, neither a refusal nor a note.
        if (fields.acceptTypedOffset(k)) continue;
        const std::string entry = refusedEntry(dialog, variant.offsets[k].edit, fields.offsetText(k), -128, 127);
        // A strict variant refuses on the first bad offset. The lenient ones go on and add one
        // line per bad offset, naming the entry and the stored offset it is written as; for a
        // stored -3, that line ends with -3.
        if (variant.reading == OffsetReading::Strict) return refuse(dialog, entry);
        kept += platform::formatText(platform::loadString(ids::kIdsReferenceOffsetKept), entry,
                                     static_cast<int>(fields.set().offsets[k])) +
                "\n";
    }
    const std::string question = platform::loadString(ids::kIdsConfirmReferenceWrite);
    // Any notes come first, with a blank line before the question, and only Yes counts as ready to
    // write.
    return platform::messageBox(kept.empty() ? question : kept + "\n" + question,
                                platform::loadString(ids::kIdsConfirmCaption), platform::MessageIcon::Warning,
                                platform::MessageButtons::YesNo, dialog.handle()) == platform::IDYES;
}

}  // namespace functions

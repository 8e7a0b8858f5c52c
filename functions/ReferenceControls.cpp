/*
 * Switches a reference dialog's entry controls between their closed state before the set is read
 * and their open state afterwards, and maps spin-button and edit-field handles back to entries.
 * Each lookup walks entriesOf, so an entry's index here is the same index ReferenceFields uses for
 * step.
 */
#include "ReferenceControls.h"

#include "platform/Dialog.h"
#include "platform/Edit.h"

namespace functions {
namespace {

// Offsets first, then the reference values.
std::vector<ids::SpinIds> entriesOf(const ReferenceVariant& variant) {
    // Built anew on each call from the variant's two spans, so the index of a value entry is its
    // position among the values plus the number of offsets.
    std::vector<ids::SpinIds> entries(variant.offsets.begin(), variant.offsets.end());
    entries.insert(entries.end(), variant.values.begin(), variant.values.end());
    return entries;
}

}  // namespace

void closeReferenceEntries(platform::Dialog& dialog, const ReferenceVariant& variant) {
    for (const ids::SpinIds& entry : variant.offsets) {
        // Only offset fields get a length limit; reference value fields keep the template's.
        if (auto* edit = dialog.item<platform::Edit>(entry.edit)) edit->setLimitText(variant.offsetTextLimit);
    }
    // The edit fields are not made read-only here; they stay as the template sets them until
    // openReferenceEntries.
    for (const ids::SpinIds& entry : entriesOf(variant)) dialog.enableItem(entry.spin, false);
    dialog.enableItem(variant.writeButton, false);
}

void openReferenceEntries(platform::Dialog& dialog, const ReferenceVariant& variant) {
    for (const ids::SpinIds& entry : entriesOf(variant)) {
        dialog.enableItem(entry.spin, true);
        if (auto* edit = dialog.item<platform::Edit>(entry.edit)) edit->setReadOnly(false);
    }
    dialog.enableItem(variant.writeButton, true);
}

std::vector<unsigned> referenceDeviceControls(const ReferenceVariant& variant) {
    // The write button comes first, followed by every spin button in entry order.
    std::vector<unsigned> controls{variant.writeButton};
    for (const ids::SpinIds& entry : entriesOf(variant)) controls.push_back(entry.spin);
    return controls;
}

std::optional<std::size_t> entryOfSpin(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                       platform::Handle spin) {
    const std::vector<ids::SpinIds> entries = entriesOf(variant);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const platform::Control* control = dialog.control(entries[i].spin);
        // Matching is by window handle, because a scroll message names the control by handle
        // rather than by id.
        if (control != nullptr && control->handle() == spin) return i;
    }
    return std::nullopt;
}

platform::Handle enabledSpinBeside(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                   platform::Handle focused) {
    for (const ids::SpinIds& entry : entriesOf(variant)) {
        const platform::Control* edit = dialog.control(entry.edit);
        const platform::Control* spin = dialog.control(entry.spin);
        // A disabled spin is skipped, so the arrow keys do nothing while the entries are closed.
        if (edit == nullptr || spin == nullptr || edit->handle() != focused || !spin->isEnabled()) continue;
        return spin->handle();
    }
    // A handle of 0 means no spin button, and onArrowKey tests for that.
    return 0;
}

}  // namespace functions

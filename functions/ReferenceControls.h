#pragma once
// The controls of a reference dialog's entries as its variant names them: each entry's
// edit field and spin button, and the button that writes. Entries are numbered offsets
// first, then the reference values, each in wire order (as in ReferenceFields). Until the
// whole set has been read, the edit fields stay read-only (as the template makes them),
// the spin buttons and the write button disabled.

#include <cstddef>
#include <optional>
#include <vector>

#include "ReferenceVariant.h"
#include "platform/Types.h"

namespace platform {
class Dialog;
}

namespace functions {

// Before the first reply: limits the offset fields to the variant's length and disables
// the spin buttons and the write button.
void closeReferenceEntries(platform::Dialog& dialog, const ReferenceVariant& variant);
// Once the whole set is shown: the spin buttons and the write button enabled, the edit
// fields writable.
void openReferenceEntries(platform::Dialog& dialog, const ReferenceVariant& variant);
// The controls that talk to the device: the write button and the spin buttons.
std::vector<unsigned> referenceDeviceControls(const ReferenceVariant& variant);
// The entry whose spin button is `spin`; none for another control.
std::optional<std::size_t> entryOfSpin(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                       platform::Handle spin);
// The spin button beside the edit field `focused` when that button is enabled; 0 for
// another control, or while the entries are closed.
platform::Handle enabledSpinBeside(const platform::Dialog& dialog, const ReferenceVariant& variant,
                                   platform::Handle focused);

}  // namespace functions

#pragma once
// After a write the reference dialog reads the set back and compares it with what it
// wrote. Each entry that differs is noted by the label the dialog shows beside it, as
// "Drive 1: 5 (written 6)" ("?" for an entry the reply did not hold), in wire order,
// separated by ", ". The notice then says that the set was written and read back the
// same, or names the entries that differ.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "Dialogue.h"
#include "resources/ids/ReferenceIds.h"

namespace platform {
class Dialog;
}

namespace functions {

class ReadBackComparison {
public:
    // Notes the entries whose value `read` back is not the one `written` (offsets or
    // reference values of `dialog`, in wire order).
    template <class Read, class Written>
    void compare(const platform::Dialog& dialog, std::span<const ids::SpinIds> entries, const Read& read,
                 const Written& written) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (read[i] && *read[i] == written[i]) continue;
            noteDifference(dialog, entries[i].edit, read[i] ? std::optional<int>(*read[i]) : std::nullopt, written[i]);
        }
    }
    // IDOK when the set read back is the one written, IDCANCEL when it differs.
    int result() const;
    Notice notice() const;

private:
    void noteDifference(const platform::Dialog& dialog, unsigned edit, std::optional<int> read, int written);

    std::string m_differs;
};

}  // namespace functions

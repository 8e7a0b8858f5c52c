#pragma once
// After a write the reference dialog reads the set back and compares it with what it
// wrote. Each entry that differs is noted by the label the dialog shows beside it, as
// "Drive 1: 5 (written 6)" ("?" for an entry the reply did not hold), in wire order,
// separated by ", ". The notice then says that the set was written and read back the
// same, or names the entries that differ.

#include <cstdint>
#include <span>
#include <string>

#include "Dialogue.h"
#include "ReferenceReplies.h"
#include "ReferenceVariant.h"

namespace platform {
class Dialog;
}

namespace functions {

class ReadBackComparison {
public:
    // Starts the comparison with the offsets of a read-back reply.
    void compareOffsets(const platform::Dialog& dialog, const ReferenceVariant& variant,
                        std::span<const std::uint8_t> reply, const ReferenceSet& written);
    // Adds the reference values of the reply that follows.
    void compareValues(const platform::Dialog& dialog, const ReferenceVariant& variant,
                       std::span<const std::uint8_t> reply, const ReferenceSet& written);
    // IDOK when the set read back is the one written, IDCANCEL when it differs.
    int result() const;
    Notice notice() const;

private:
    std::string m_differs;
};

}  // namespace functions

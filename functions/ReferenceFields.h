#pragma once
// The reference set as the reference dialog's edit fields hold it: each offset's text as
// typed beside its stored offset (the one last read, spun or accepted for writing), and
// the three reference values. Entries are numbered offsets first, then the values, each
// in wire order. A step is what an entry's spin button does: an offset starts from its
// text when that is an offset, steps with 8-bit wrap-around (127 + 1 is -128) and shows
// the result; a reference value stops at 0 and 65535.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ReferenceReplies.h"
#include "ReferenceVariant.h"

namespace platform {
class DataExchange;
}

namespace functions {

class ReferenceFields {
public:
    ReferenceFields(std::size_t offsetCount, const char* initialOffsetText);

    const ReferenceSet& set() const { return m_set; }
    const std::string& offsetText(std::size_t k) const { return m_offsetTexts[k]; }

    // Shows the entries in the variant's edit fields, or reads the fields back.
    void exchange(platform::DataExchange& dx, const ReferenceVariant& variant);
    // Takes the offsets or the reference values a reply of `modelFamily` held; false when
    // it lacked any (those keep what they had).
    bool takeOffsets(std::span<const std::uint8_t> reply, int modelFamily);
    bool takeValues(std::span<const std::uint8_t> reply, int modelFamily);
    // The text of offset `k`, when it is an offset, becomes the stored one; false when it
    // is not (the stored one stays).
    bool acceptTypedOffset(std::size_t k);
    // One step of `entry` up (+1) or down (-1).
    void step(std::size_t entry, int delta);

private:
    ReferenceSet m_set;
    std::vector<std::string> m_offsetTexts;
};

}  // namespace functions

/*
 * Counts the bytes that differ between the image written and the FRAM read back.
 */
#include "FramReadBack.h"

namespace functions {

FramDifference compareReadBack(std::span<const std::uint8_t> written, std::span<const std::uint8_t> readBack) {
    FramDifference difference;
    for (std::size_t i = 0; i < written.size() && i < readBack.size(); ++i) {
        if (readBack[i] == written[i]) continue;
        ++difference.differing;
        // firstAddress is set only at the first mismatch. For example, written {1,2,3} against
        // read {1,9,8} gives differing 2 and firstAddress 1.
        if (difference.firstAddress < 0) difference.firstAddress = static_cast<int>(i);
    }
    return difference;
}

}  // namespace functions

/*
 * Counts adapters by opening numbers 0, 1, 2 and so on until one fails.
 */
#include "core/AdapterCount.h"

namespace quillet {

std::uint32_t countAdapters(ScsiSystem& system) {
    std::uint32_t count = 0;
    while (system.openAdapter(count) != nullptr) ++count;
    return count;
}

}  // namespace quillet

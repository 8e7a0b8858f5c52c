#include "sim/FaultStrikes.h"

namespace sim {

StrikingFaults FaultStrikes::next(const Faults& faults, const Request& request) {
    // Every fault counts the request, whichever of them acts on it.
    const auto filters = faults.filters();
    std::array<bool, 5> strikes{};
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const CommandFilter* filter = filters[i];
        if (filter != nullptr && filter->matches(request)) {
            ++matched_[i];
            strikes[i] = !filter->nth || *filter->nth == matched_[i];
        }
    }
    return {strikes[0], strikes[1], strikes[2], strikes[3], strikes[4]};
}

}  // namespace sim

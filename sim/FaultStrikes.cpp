#include "sim/FaultStrikes.h"

namespace sim {

namespace {

const CommandFilter* filterOf(const std::optional<CommandFilter>& filter) { return filter ? &*filter : nullptr; }

template <class Fault>
const CommandFilter* filterOf(const std::optional<Fault>& fault) {
    return fault ? &fault->filter : nullptr;
}

}  // namespace

StrikingFaults FaultStrikes::next(const Faults& faults, const Request& request) {
    // Every fault counts the request, whichever of them acts on it.
    StrikingFaults striking;
    striking.silent = strikes(filterOf(faults.silent), matched_[0], request);
    striking.badChecksum = strikes(filterOf(faults.badChecksum), matched_[1], request);
    striking.garbage = strikes(filterOf(faults.garbage), matched_[2], request);
    striking.status = strikes(filterOf(faults.status), matched_[3], request);
    striking.chunks = strikes(filterOf(faults.chunks), matched_[4], request);
    return striking;
}

bool FaultStrikes::strikes(const CommandFilter* filter, unsigned& matched, const Request& request) {
    if (filter == nullptr || !filter->matches(request)) {
        return false;
    }
    ++matched;
    return !filter->nth || *filter->nth == matched;
}

}  // namespace sim

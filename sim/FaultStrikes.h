#pragma once
// Which of a controller's faults strike one request. Counts, for each fault, the
// requests it matched so far, so that a fault meant for the Nth of them strikes that
// one and no other.

#include <array>

#include "sim/Faults.h"

namespace sim {

// In the order of Faults::filters.
struct StrikingFaults {
    bool silent = false;
    bool badChecksum = false;
    bool garbage = false;
    bool status = false;
    bool chunks = false;
};

class FaultStrikes {
public:
    // For a request the controller answers (its address and its form); counts it.
    StrikingFaults next(const Faults& faults, const Request& request);

private:
    std::array<unsigned, 5> matched_{};  // per fault, in the order of Faults::filters
};

}  // namespace sim

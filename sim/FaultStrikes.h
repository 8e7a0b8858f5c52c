#pragma once
// Which of a controller's faults strike one request. Counts, for each fault, the
// requests it matched so far, so that a fault meant for the Nth of them strikes that
// one and no other, and draws the random faults from the generator their seed starts.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "sim/Faults.h"
#include "sim/RandomFaultDraw.h"

namespace sim {

struct StrikingFaults {
    bool silent = false;
    bool badChecksum = false;
    bool garbage = false;
    std::optional<std::string> status;  // refused with this status instead of carried out
    std::size_t chunkBytes = 0;         // the reply leaves in pieces of this many bytes; 0: whole
    std::chrono::milliseconds chunkPause{0};

    bool any() const { return silent || badChecksum || garbage || status || chunkBytes != 0; }
};

class FaultStrikes {
public:
    // For a request the controller answers (its address and its form); counts it.
    StrikingFaults next(const Faults& faults, const Request& request);

private:
    // Draws for every request, whether a fault strikes or not, so the faults of later
    // requests do not depend on the configured faults of earlier ones.
    void drawRandom(const RandomFaults& random, StrikingFaults& striking);

    std::array<unsigned, 5> matched_{};  // per fault, in the order of Faults::filters
    std::optional<RandomFaultDraw> random_;
};

}  // namespace sim

#pragma once
// The seeded generator behind a device's random faults (random=SEED[/PERCENT]): for each
// answer the device gives, whether a fault strikes it, which of the device's kinds of
// fault it is and a number for its detail (a status, a piece size). Every answer takes
// the same count of numbers, struck or not, so the faults of later answers do not depend
// on what the earlier ones were.

#include <cstdint>
#include <random>

#include "sim/Faults.h"

namespace sim {

class RandomFaultDraw {
public:
    explicit RandomFaultDraw(const RandomFaults& random) : percent_(random.percent), generator_(random.seed) {}

    struct Draw {
        bool strikes = false;
        std::uint32_t kind = 0;  // 0 to kinds - 1
        std::uint32_t detail = 0;
    };

    // The draw for the next answer, among `kinds` kinds of fault (at least 1).
    Draw next(std::uint32_t kinds);

private:
    unsigned percent_;
    std::mt19937 generator_;
};

// A piece size of a random fault: 1 to kRandomChunkMaxBytes bytes.
inline std::size_t randomChunkBytes(std::uint32_t detail) { return 1 + detail % kRandomChunkMaxBytes; }

}  // namespace sim

/*
 * Decides, for one request, which configured and random faults apply. next counts each fault's
 * matches in matched_ and strikes either on every match or only on the Nth, then lets the random
 * draw run. A random fault is applied only when no configured fault struck.
 */
#include "sim/FaultStrikes.h"

#include <algorithm>

#include "sim/FixedText.h"

namespace sim {

StrikingFaults FaultStrikes::next(const Faults& faults, const Request& request) {
    // Every fault counts the request, whichever of them acts on it.
    const auto filters = faults.filters();
    std::array<bool, 5> strikes{};
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const CommandFilter* filter = filters[i];
        if (filter != nullptr && filter->matches(request)) {
            ++matched_[i];
            // With nth 3 the fault strikes only when its count reaches 3. The counts 4, 5 and
            // later no longer strike, since the count keeps growing.
            strikes[i] = !filter->nth || *filter->nth == matched_[i];
        }
    }
    StrikingFaults striking;
    striking.silent = strikes[0];
    striking.badChecksum = strikes[1];
    striking.garbage = strikes[2];
    if (strikes[3]) striking.status = faults.status->status;
    if (strikes[4]) {
        // Forces at least 1 so a reply is never cut into empty pieces.
        striking.chunkBytes = std::max<std::size_t>(faults.chunks->chunkBytes, 1);
        striking.chunkPause = faults.chunks->pause;
    }
    if (faults.random) drawRandom(*faults.random, striking);
    return striking;
}

void FaultStrikes::drawRandom(const RandomFaults& random, StrikingFaults& striking) {
    // The generator is made once, from the first random settings seen, and later calls keep it.
    if (!random_) random_.emplace(random);
    const RandomFaultDraw::Draw draw = random_->next(5);
    // The draw comes before this check, so every request moves the generator on, even one a
    // configured fault already hit.
    if (!draw.strikes || striking.any()) return;
    switch (draw.kind) {
    case 0: striking.silent = true; break;
    case 1: striking.badChecksum = true; break;
    case 2: striking.garbage = true; break;
    case 3:
        striking.status.emplace();
        // Gives a status from 01 to 99: detail 150 gives 1 + 150 % 99 = 52, written as "52".
        appendDecimal(*striking.status, 1 + draw.detail % 99, 2);
        break;
    default:
        striking.chunkBytes = randomChunkBytes(draw.detail);
        striking.chunkPause = kRandomChunkPause;
        break;
    }
}

}  // namespace sim

/*
 * Draws three numbers per answer in a fixed order: a percent roll for striking, the fault kind,
 * and a raw detail value.
 */
#include "sim/RandomFaultDraw.h"

namespace sim {

RandomFaultDraw::Draw RandomFaultDraw::next(std::uint32_t kinds) {
    const auto draw = [this] { return static_cast<std::uint32_t>(generator_()); };
    Draw result;
    result.strikes = draw() % 100 < percent_;
    result.kind = draw() % kinds;
    result.detail = draw();
    return result;
}

}  // namespace sim

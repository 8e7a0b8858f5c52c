/*
 * Concatenates the bytes of every transmission in a plan, in plan order, dropping the pauses.
 */
#include "sim/LineDevice.h"

namespace sim {

std::vector<std::uint8_t> joinedBytes(const TransmissionPlan& plan) {
    std::vector<std::uint8_t> bytes;
    for (const Transmission& transmission : plan) {
        bytes.insert(bytes.end(), transmission.bytes.begin(), transmission.bytes.end());
    }
    return bytes;
}

}  // namespace sim

#pragma once
// The virtual wire: an in-process pair of connected ports, for tests and the simulated
// devices. What one end writes, the other reads.

#include <cstddef>
#include <memory>

#include "VirtualWireEnd.h"

namespace platform::comm {

struct VirtualWireOptions {
    // Bytes that may be under way in each direction (on the wire plus waiting at the
    // receiver). A writer whose peer does not read waits, then times out.
    std::size_t capacity = 4096;
    // Deliver at the real line speed: each direction its own wire, at the baud rate and
    // framing its writer configured (CharacterTime.h: 1.0417 ms a byte at 9600 8N1). Off,
    // bytes arrive at once.
    bool paced = false;
};

struct VirtualWirePair {
    std::unique_ptr<VirtualWireEnd> first;
    std::unique_ptr<VirtualWireEnd> second;
};

VirtualWirePair makeVirtualWire(const VirtualWireOptions& options = {});

}  // namespace platform::comm

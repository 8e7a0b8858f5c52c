#include "VirtualWire.h"

#include "WireState.h"

namespace platform::comm {

VirtualWirePair makeVirtualWire(const VirtualWireOptions& options) {
    auto wire = std::make_shared<detail::WireState>();
    wire->capacity = options.capacity;
    wire->paced = options.paced;
    return {std::make_unique<VirtualWireEnd>(wire, 0), std::make_unique<VirtualWireEnd>(wire, 1)};
}

}  // namespace platform::comm

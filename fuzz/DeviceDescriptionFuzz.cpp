// Simulated devices from their descriptions, as jukebox-sim's command line and the "sim:"
// port names give them.
// Property: a description that is refused is named in its error, in the form every
// refusal takes.

#include <string>

#include "FuzzInput.h"
#include "sim/DeviceFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string description(reinterpret_cast<const char*>(data), size);
    const sim::DeviceResult device = sim::makeDevice(description);
    if (!device) fuzz::require(device.error().starts_with("device '" + description + "': "));
    return 0;
}

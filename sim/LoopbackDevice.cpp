/*
 * Echoes every heard block back as a single transmission with no pause, and registers the device
 * type under the name loopback.
 */
#include "sim/LoopbackDevice.h"

namespace sim {

namespace {

DeviceResult readLoopbackDevice(std::string_view fields) {
    // Any text after the device name is refused.
    if (!fields.empty()) return platform::failure("loopback takes no options");
    return std::unique_ptr<LineDevice>(std::make_unique<LoopbackDevice>());
}

}  // namespace

TransmissionPlan LoopbackDevice::hear(std::span<const std::uint8_t> bytes) {
    return {Transmission{.bytes = std::vector<std::uint8_t>(bytes.begin(), bytes.end())}};
}

const DeviceType& loopbackDeviceType() {
    static const DeviceType type{"loopback", "loopback",
                                 "      A loopback plug: every byte heard is sent straight back, 0x00 to 0xFF\n"
                                 "      alike, for checking a line end to end. Put it on a line of its own.\n",
                                 readLoopbackDevice};
    return type;
}

}  // namespace sim

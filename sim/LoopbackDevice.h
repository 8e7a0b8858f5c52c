#pragma once
// A loopback plug on the line: every byte the tool sends comes straight back, 0x00 to
// 0xFF alike. For checking a line end to end (a terminal server, a cable, an adapter)
// without a jukebox. It answers to no address, so it shares a line with no device that
// answers: put it on a line of its own.
//
// Description: loopback.

#include "sim/DeviceFactory.h"
#include "sim/LineDevice.h"

namespace sim {

class LoopbackDevice final : public LineDevice {
public:
    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
};

const DeviceType& loopbackDeviceType();

}  // namespace sim

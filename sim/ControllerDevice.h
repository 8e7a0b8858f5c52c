#pragma once
// A jukebox controller on the line: assembles the requests addressed to its id in its
// own request form, lets ControllerModel carry them out, and frames the reply.
//
// Reply frame: numeric form (Irlend, Halvex): address byte, the four-digit command
// code, two status characters, data; letter form (Jostra): address byte, the group
// letter ('!' for the probe), two status characters, data. Then the checksum
// characters and 0x00.
//
// Requests not answered: a bad checksum, another device's id, the other request form,
// and the start requests that follow an answered one (the firmware has restarted into
// its boot loader) until a request of another kind finds the firmware running again.
// The configured faults are applied last (see Faults.h); a refused command (status
// fault) is not carried out and its reply carries no data.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/ControllerConfig.h"
#include "sim/ControllerModel.h"
#include "sim/FaultStrikes.h"
#include "sim/LineDevice.h"
#include "sim/RequestAssembler.h"

namespace sim {

class ControllerDevice : public LineDevice {
public:
    explicit ControllerDevice(ControllerConfig config);

    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    std::optional<unsigned> answersToId() const override { return config_.id; }

    const ControllerConfig& config() const { return config_; }
    const ControllerState& state() const { return model_.state(); }
    // For tests that prepare a particular controller (trace contents, FRAM pattern).
    ControllerState& state() { return model_.state(); }

private:
    void answer(std::span<const std::uint8_t> body, TransmissionPlan& plan);
    RequestForm form() const;

    ControllerConfig config_;
    bool inBootLoader_ = false;  // a start request was answered: the firmware restarted
    ControllerModel model_;
    RequestAssembler assembler_;
    FaultStrikes strikes_;
};

}  // namespace sim

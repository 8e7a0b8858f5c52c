#pragma once
// The controller's boot loader on the line, as a device of its own: the controller's
// firmware restarts into it when it hears the boot-loader start request (1261, or B01 in
// the letter form) addressed to its id, with a good checksum. From then on it runs the
// two-stage boot loader dialogue (BootLoaderSession); once a download has begun (and
// whether it ended or failed), the next start request enters it afresh. It answers no request itself: put
// a controller of the same id beside it for the answers of the running firmware.
//
// With random faults (random=SEED[/PERCENT]) its answers go wrong at random (AnswerFaults).
//
// Description: bootloader:ID[:random=SEED[/PERCENT]] (ID 0 to 63).

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/BootLoaderSession.h"
#include "sim/DeviceFactory.h"
#include "sim/LineDevice.h"

namespace sim {

class ControllerBootDevice final : public LineDevice {
public:
    explicit ControllerBootDevice(unsigned id, const std::optional<RandomFaults>& random = std::nullopt)
        : id_(id), faults_(random) {}

    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    void answerSent() override { session_.answerSent(); }
    unsigned protocolViolations() const override { return session_.violations(); }

    const BootLoaderSession& session() const { return session_; }
    const AnswerFaults& faults() const { return faults_; }

private:
    bool isStartRequest() const;

    unsigned id_;
    bool entered_ = false;
    std::vector<std::uint8_t> frame_;  // a request frame being received, before entering
    BootLoaderSession session_;
    AnswerFaults faults_;
};

const DeviceType& controllerBootDeviceType();

}  // namespace sim

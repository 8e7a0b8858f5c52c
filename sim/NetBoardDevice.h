#pragma once
// The network board's boot loader on the line: entered when the tool raises DTR and
// drops RTS (the tool's lines start the other way round), then the two-stage boot
// loader dialogue (BootLoaderSession); left when the lines change again. Those lines
// heard again once a download has begun enter it afresh. Outside it the
// board is silent. With random faults (random=SEED[/PERCENT]) its answers go wrong at
// random (AnswerFaults).
//
// Description: netboard[:random=SEED[/PERCENT]].

#include <optional>

#include "sim/BootLoaderSession.h"
#include "sim/DeviceFactory.h"
#include "sim/LineDevice.h"

namespace sim {

class NetBoardDevice final : public LineDevice {
public:
    explicit NetBoardDevice(const std::optional<RandomFaults>& random = std::nullopt) : faults_(random) {}

    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    TransmissionPlan linesChanged(const ToolLines& lines) override;
    void answerSent() override { session_.answerSent(); }
    unsigned protocolViolations() const override { return session_.violations(); }

    const BootLoaderSession& session() const { return session_; }
    const AnswerFaults& faults() const { return faults_; }

private:
    bool entered_ = false;
    BootLoaderSession session_;
    AnswerFaults faults_;
};

const DeviceType& netBoardDeviceType();

}  // namespace sim

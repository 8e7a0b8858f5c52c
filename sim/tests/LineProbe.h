#pragma once
// A test device that shows on the wire what it sees of the tool's side of the line:
// every change of the tool's lines as a text line such as "DTR=1 RTS=0 XONXOFF=0\n".
// It also paces the tool: an 'S' from the tool makes it send XOFF and then "held\n";
// the next change of the lines lets the tool go again with XON. Any other bytes it
// hears come back as "heard TEXT\n".

#include "sim/LineDevice.h"

namespace sim::test {

class LineProbe final : public LineDevice {
public:
    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    TransmissionPlan linesChanged(const ToolLines& lines) override;

private:
    bool holding_ = false;
};

}  // namespace sim::test

#include "sim/NetBoardDevice.h"

namespace sim {

namespace {

DeviceResult readNetBoardDevice(std::string_view fields) {
    const auto random = readRandomOnly(fields);
    if (!random) return platform::failure(random.error());
    return std::unique_ptr<LineDevice>(std::make_unique<NetBoardDevice>(*random));
}

}  // namespace

TransmissionPlan NetBoardDevice::hear(std::span<const std::uint8_t> bytes) {
    return entered_ ? session_.hear(bytes, faults_) : TransmissionPlan{};
}

TransmissionPlan NetBoardDevice::linesChanged(const ToolLines& lines) {
    const bool bootLines = lines.dtr && !lines.rts;
    if (bootLines == entered_) return {};
    entered_ = bootLines;
    if (!entered_) return {};
    // Each entry starts the dialogue afresh.
    session_ = BootLoaderSession();
    return BootLoaderSession::greeting(faults_);
}

const DeviceType& netBoardDeviceType() {
    static const DeviceType type{"netboard", "netboard[:random=SEED[/PERCENT]]",
                                 "      The network board's boot loader: entered when the tool raises DTR and drops\n"
                                 "      RTS; then as bootloader. A pseudo-terminal carries no DTR or RTS: send\n"
                                 "      jukebox-sim the signal USR1 once the download waits for the boot loader\n"
                                 "      (kill -USR1 PID) and the devices see DTR high and RTS low.\n"
                                 "    Option:\n"
                                 "      random=SEED[/PERCENT]\n"
                                 "                         as bootloader's\n",
                                 readNetBoardDevice};
    return type;
}

}  // namespace sim

/*
 * Gates a BootLoaderSession on the tool's lines: bytes reach the session only while DTR is high
 * and RTS low, and entering hands the session's opening plan to the line. The type's description
 * reads an optional random fault setting through readRandomOnly.
 */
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
    // Any other combination of lines leaves the board silent until the boot lines come again.
    if (!bootLines) {
        entered_ = false;
        return {};
    }
    // Each entry starts the dialogue afresh; so does the tool's change of lines heard
    // again once a download has begun (on a pseudo-terminal each USR1 stands for one).
    if (entered_ && !session_.imageBegun()) return {};
    entered_ = true;
    return session_.enter(faults_);
}

const DeviceType& netBoardDeviceType() {
    static const DeviceType type{"netboard", "netboard[:random=SEED[/PERCENT]]",
                                 "      The network board's boot loader: entered when the tool raises DTR and drops\n"
                                 "      RTS (again for each download); then as bootloader, protocol violations\n"
                                 "      included. A pseudo-terminal carries no DTR or RTS: send jukebox-sim the\n"
                                 "      signal USR1 once the download waits for the boot loader (kill -USR1 PID)\n"
                                 "      and the devices see DTR high and RTS low.\n"
                                 "    Option:\n"
                                 "      random=SEED[/PERCENT]\n"
                                 "                         as bootloader's\n",
                                 readNetBoardDevice};
    return type;
}

}  // namespace sim

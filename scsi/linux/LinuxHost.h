#pragma once

#include "host/ScsiHost.h"
#include "linux/LinuxHostSettings.h"
#include "linux/SgCommand.h"
#include "linux/SgDriver.h"
#include "linux/SysfsScsi.h"

#include <memory>

namespace quillet {

// The SCSI hosts of a Linux system. Adapter i is the i-th host in ascending host number;
// its buses are the host's channels. Units and their inquiry data come from sysfs,
// commands go through the sg node of the unit with exactly the channel, target and lun
// given (never cut to a byte), a rescan through the host's "scan" file.
class LinuxHost final : public ScsiHost {
public:
    LinuxHost(LinuxHostSettings settings, std::unique_ptr<SgDriver> driver, MillisecondClock clock);

    std::uint32_t countAdapters() override;
    std::optional<AdapterCapabilities> adapterCapabilities(std::uint32_t adapter) override;
    std::optional<std::vector<DeviceRecord>> devices(std::uint32_t adapter) override;
    std::optional<PassThroughResult> execute(const PassThroughRequest& request) override;
    bool rescanBus(std::uint32_t adapter) override;
    bool install() override;
    bool uninstall() override;

private:
    std::optional<std::uint32_t> hostNumber(std::uint32_t adapter) const;
    std::string displayName(std::uint32_t host) const;
    std::optional<std::uint32_t> transferLimit(const UnitAddress& unit);
    std::uint32_t hostTransferLimit(std::uint32_t host) const;
    std::unique_ptr<SgDevice> openSgNode(const UnitAddress& unit);

    LinuxHostSettings settings_;
    std::unique_ptr<SgDriver> driver_;
    MillisecondClock clock_;
};

// The host of the running system, with the kernel's sg driver and a steady clock.
std::unique_ptr<ScsiHost> runningLinuxHost();

}  // namespace quillet

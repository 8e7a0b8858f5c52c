#pragma once

#include "host/AdapterRecord.h"
#include "host/Command.h"
#include "host/DeviceRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillet {

// The library's operations on the SCSI adapters of one kind of host. Adapters are numbered
// consecutively from 0; every failure is an empty result, false or nothing.
class ScsiHost {
public:
    virtual ~ScsiHost() = default;

    virtual std::uint32_t countAdapters() = 0;

    // Nothing when the adapter does not exist or cannot be queried.
    virtual std::optional<AdapterCapabilities> adapterCapabilities(std::uint32_t adapter) = 0;

    // The logical units of the adapter in the order found (empty when it has none);
    // nothing when the adapter does not exist or cannot be asked.
    virtual std::optional<std::vector<DeviceRecord>> devices(std::uint32_t adapter) = 0;

    // Nothing when the command was not executed: no such adapter or unit, a block longer
    // than 16 bytes, or a request the driver or the transport rejected. A command the
    // device ends with CHECK CONDITION is a result with status 2 and its sense data.
    virtual std::optional<PassThroughResult> execute(const PassThroughRequest& request) = 0;

    // Asks the adapter to scan its buses again without waiting for devices to appear.
    virtual bool rescanBus(std::uint32_t adapter) = 0;

    // Adds the library's folder to the library search path the host keeps.
    virtual bool install() = 0;

    // Removes the first entry equal to the library's folder from that search path;
    // success also when there is none.
    virtual bool uninstall() = 0;
};

}  // namespace quillet

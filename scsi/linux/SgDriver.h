#pragma once
// The sg driver as the Linux host reaches it: open a /dev/sgN node, send SG_IO, ask the
// largest transfer. Tests put a driver of their own in its place.

#include "platform/Result.h"

#include <scsi/sg.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace quillet {

// The errno value of a system call that failed.
using SystemError = int;

// An open sg device node. Destroying it closes the node.
class SgDevice {
public:
    virtual ~SgDevice() = default;

    // Runs one SG_IO request; on success the header's output fields tell how it ended.
    virtual platform::Result<void, SystemError> sgIo(sg_io_hdr_t& header) = 0;

    // The largest transfer in bytes the unit's request queue accepts.
    virtual platform::Result<std::uint32_t, SystemError> maximumTransferBytes() = 0;
};

class SgDriver {
public:
    virtual ~SgDriver() = default;

    // Opens the node for reading and writing, as commands that change the medium need.
    virtual platform::Result<std::unique_ptr<SgDevice>, SystemError> open(const std::filesystem::path& node) = 0;
};

// The kernel's sg driver.
std::unique_ptr<SgDriver> kernelSgDriver();

}  // namespace quillet

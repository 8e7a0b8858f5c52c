/*
 * Sends one SCSI command through a direct pass-through request and turns the driver's reply into a
 * PassThroughResult. executePassThrough first rejects requests the structure's byte fields cannot
 * hold. It then fills the structure, with the sense buffer placed after it, and times the control
 * call with the system tick count. Finally it reads the status, the transferred length and, on
 * CHECK CONDITION, the sense bytes back from the same buffer.
 */
#include "core/PassThrough.h"

#include "host/DebugOutput.h"
#include "system/DeviceControl.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace quillet {
namespace {

constexpr auto kLargestAddressByte = std::numeric_limits<std::uint8_t>::max();

// The port driver's request has one byte each for bus, target and lun; a larger number names
// a unit it cannot reach, and cutting it to a byte would name another unit.
bool fitsTheRequest(const PassThroughRequest& request) {
    if (request.pathId <= kLargestAddressByte && request.targetId <= kLargestAddressByte &&
        request.lun <= kLargestAddressByte) {
        return true;
    }
    debugOutput("bus " + std::to_string(request.pathId) + " target " + std::to_string(request.targetId) + " lun " +
                std::to_string(request.lun) +
                ": the SCSI port driver addresses bus, target and lun 0 to 255 only; the command was not sent");
    return false;
}

}  // namespace

std::optional<PassThroughResult> executePassThrough(ScsiSystem& system, const PassThroughRequest& request) {
    // Because of short-circuiting, an overlong command block returns before fitsTheRequest runs,
    // so only an address out of range writes debug output.
    if (request.cdb.size() > kMaximumCdbLength || !fitsTheRequest(request)) return std::nullopt;
    auto device = system.openAdapter(request.adapter);
    if (device == nullptr) return std::nullopt;

    ScsiPassThroughDirectWithSense buffer{};
    auto& sptd = buffer.sptd;
    sptd.Length = sizeof(ScsiPassThroughDirect);
    sptd.PathId = static_cast<std::uint8_t>(request.pathId);
    sptd.TargetId = static_cast<std::uint8_t>(request.targetId);
    sptd.Lun = static_cast<std::uint8_t>(request.lun);
    sptd.CdbLength = static_cast<std::uint8_t>(request.cdb.size());
    sptd.SenseInfoLength = kSenseBufferSize;
    sptd.DataIn = request.dataIn ? kScsiIoctlDataIn : kScsiIoctlDataOut;
    sptd.DataTransferLength = request.dataLength;
    sptd.TimeOutValue = request.timeOutSeconds;
    sptd.DataBuffer = request.data;
    // The driver writes sense data at this offset inside the same buffer. That is why the output
    // size covers the whole structure while the input size covers only the request part.
    sptd.SenseInfoOffset = offsetof(ScsiPassThroughDirectWithSense, SenseBuffer);
    // The bytes after the command block stay zero from the value-initialized buffer.
    std::copy(request.cdb.begin(), request.cdb.end(), sptd.Cdb);

    auto before = system.tickCount();
    if (!device->control(kIoctlScsiPassThroughDirect, &buffer, sizeof(ScsiPassThroughDirect), &buffer, sizeof buffer)) {
        return std::nullopt;
    }
    PassThroughResult result;
    // After the call this field holds the length the driver reports back, not the length that was
    // requested.
    result.transferred = sptd.DataTransferLength;
    result.scsiStatus = sptd.ScsiStatus;
    if (result.scsiStatus == kScsiStatusCheckCondition) {
        std::copy_n(buffer.SenseBuffer, kSenseDataLength, result.sense.begin());
    }
    // Only the control call lies between the two tick readings, so setup time is not included.
    result.executionMilliseconds = system.tickCount() - before;
    return result;
}

}  // namespace quillet

#include "core/PassThrough.h"

#include "system/DeviceControl.h"

#include <algorithm>
#include <cstddef>

namespace quillet {

std::optional<PassThroughResult> executePassThrough(ScsiSystem& system, const PassThroughRequest& request) {
    if (request.cdb.size() > kMaximumCdbLength) return std::nullopt;
    auto device = system.openAdapter(request.adapter);
    if (device == nullptr) return std::nullopt;

    ScsiPassThroughDirectWithSense buffer{};
    auto& sptd = buffer.sptd;
    sptd.Length = sizeof(ScsiPassThroughDirect);
    sptd.PathId = request.pathId;
    sptd.TargetId = request.targetId;
    sptd.Lun = request.lun;
    sptd.CdbLength = static_cast<std::uint8_t>(request.cdb.size());
    sptd.SenseInfoLength = kSenseBufferSize;
    sptd.DataIn = request.dataIn ? kScsiIoctlDataIn : kScsiIoctlDataOut;
    sptd.DataTransferLength = request.dataLength;
    sptd.TimeOutValue = request.timeOutSeconds;
    sptd.DataBuffer = request.data;
    sptd.SenseInfoOffset = offsetof(ScsiPassThroughDirectWithSense, SenseBuffer);
    std::copy(request.cdb.begin(), request.cdb.end(), sptd.Cdb);

    auto before = system.tickCount();
    if (!device->control(kIoctlScsiPassThroughDirect, &buffer, sizeof(ScsiPassThroughDirect), &buffer, sizeof buffer)) {
        return std::nullopt;
    }
    PassThroughResult result;
    result.transferred = sptd.DataTransferLength;
    result.scsiStatus = sptd.ScsiStatus;
    if (result.scsiStatus == kScsiStatusCheckCondition) {
        std::copy_n(buffer.SenseBuffer, kSenseDataLength, result.sense.begin());
    }
    result.executionMilliseconds = system.tickCount() - before;
    return result;
}

}  // namespace quillet

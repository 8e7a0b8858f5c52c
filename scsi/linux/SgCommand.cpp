/*
 * Runs one pass-through request through an sg device. sgIoHeader fills an SG_IO header that points
 * at the request's command block, its data buffer and a 32-byte sense buffer on runSgCommand's
 * stack. The device sends it between two clock readings, and passThroughResultOf turns the
 * header's output fields into a result, or into nothing. The sense buffer must outlive the call,
 * because the header only points at it.
 */
#include "linux/SgCommand.h"

#include "host/DebugOutput.h"
#include "linux/SenseFormat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace quillet {
namespace {

constexpr std::uint8_t kSenseBufferSize = 32;
constexpr unsigned kDriverByteMask = 0x0F;
constexpr unsigned kDriverSense = 0x08;  // sense data came with the status: no error
constexpr unsigned kDriverTimeOut = 0x06;
constexpr unsigned kHostTimeOut = 0x03;    // the midlayer aborted the command when its time-out expired
constexpr std::size_t kShortestSgCdb = 6;  // the sg driver refuses shorter blocks (EMSGSIZE)

// Converts seconds to milliseconds in 64 bits and caps the result at the largest 32-bit value: 5 s
// gives 5000, and anything above 4294967 s gives 4294967295.
std::uint32_t milliseconds(std::uint32_t seconds) {
    auto ms = std::uint64_t{seconds} * 1000;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, std::numeric_limits<std::uint32_t>::max()));
}

sg_io_hdr_t sgIoHeader(const PassThroughRequest& request, std::uint8_t* senseBuffer, std::uint8_t senseBufferSize) {
    sg_io_hdr_t header{};
    header.interface_id = 'S';
    // A null buffer and a zero length both count as no data, so the direction is none and the
    // header carries no buffer, whatever dataIn says.
    bool hasData = request.data != nullptr && request.dataLength > 0;
    header.dxfer_direction = !hasData ? SG_DXFER_NONE : request.dataIn ? SG_DXFER_FROM_DEV : SG_DXFER_TO_DEV;
    header.cmd_len = static_cast<unsigned char>(request.cdb.size());
    header.cmdp = const_cast<unsigned char*>(request.cdb.data());
    header.dxferp = hasData ? request.data : nullptr;
    header.dxfer_len = hasData ? request.dataLength : 0;
    header.sbp = senseBuffer;
    header.mx_sb_len = senseBufferSize;
    header.timeout = milliseconds(request.timeOutSeconds);
    return header;
}

std::optional<PassThroughResult> passThroughResultOf(const sg_io_hdr_t& header, std::uint32_t timeOutSeconds) {
    auto driverByte = header.driver_status & kDriverByteMask;
    // Any host status, or a driver byte other than zero and sense, means the command did not run
    // as asked; sense alone arrives with an ordinary CHECK CONDITION.
    if (header.host_status != 0 || (driverByte != 0 && driverByte != kDriverSense)) {
        char text[160];
        if (header.host_status == kHostTimeOut || driverByte == kDriverTimeOut) {
            std::snprintf(text, sizeof text,
                          "the command was not executed: its time-out of %u s expired (host status 0x%02X, driver "
                          "status 0x%02X)",
                          timeOutSeconds, header.host_status, header.driver_status);
        } else {
            std::snprintf(text, sizeof text, "the command was not executed: host status 0x%02X, driver status 0x%02X",
                          header.host_status, header.driver_status);
        }
        debugOutput(text);
        return std::nullopt;
    }
    PassThroughResult result;
    result.scsiStatus = header.status;
    // A residue of zero or less counts as zero, and the residue is capped at the length: 512 bytes
    // asked with a resid of 200 gives 312 transferred.
    auto resid = header.resid > 0 ? static_cast<unsigned>(header.resid) : 0U;
    result.transferred = header.dxfer_len - std::min(resid, header.dxfer_len);
    if (result.scsiStatus == kScsiStatusCheckCondition && header.sbp != nullptr) {
        // The count of sense bytes written is capped at the buffer size before conversion.
        auto written = std::min<std::size_t>(header.sb_len_wr, header.mx_sb_len);
        result.sense = fixedFormatSense(std::span<const std::uint8_t>(header.sbp, written));
    }
    return result;
}

}  // namespace

std::optional<PassThroughResult> runSgCommand(SgDevice& device, const PassThroughRequest& request,
                                              const MillisecondClock& clock) {
    std::array<std::uint8_t, kSenseBufferSize> sense{};
    auto header = sgIoHeader(request, sense.data(), kSenseBufferSize);
    auto before = clock();
    auto sent = device.sgIo(header);
    auto after = clock();
    if (!sent) {
        // EMSGSIZE with a block shorter than six bytes is explained by its length; any other error
        // is explained by its system message.
        if (sent.error() == EMSGSIZE && request.cdb.size() < kShortestSgCdb) {
            debugOutput("the sg driver refused the command: it takes command blocks of 6 to 16 bytes, this one has " +
                        std::to_string(request.cdb.size()));
        } else {
            debugOutput(std::string("the sg driver refused the command: ") + std::strerror(sent.error()));
        }
        return std::nullopt;
    }
    auto result = passThroughResultOf(header, request.timeOutSeconds);
    // The time includes the wait inside SG_IO, and the difference between the two clock readings
    // is narrowed to 32 bits.
    if (result) result->executionMilliseconds = static_cast<std::uint32_t>(after - before);
    return result;
}

}  // namespace quillet

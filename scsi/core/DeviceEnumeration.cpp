/*
 * Lists an adapter's logical units: it asks the driver for inquiry data into a zeroed 65535-byte
 * buffer and passes the returned bytes to readInquiryData, which does all the parsing.
 */
#include "core/DeviceEnumeration.h"

#include "core/InquiryDataReader.h"
#include "system/DeviceControl.h"

#include <algorithm>

namespace quillet {
namespace {

constexpr std::size_t kInquiryReplyBufferSize = 65535;

}  // namespace

std::optional<std::vector<DeviceRecord>> enumerateDevices(ScsiSystem& system, std::uint32_t adapter) {
    auto device = system.openAdapter(adapter);
    if (device == nullptr) return std::nullopt;
    std::vector<std::uint8_t> reply(kInquiryReplyBufferSize, 0);
    auto returned = device->control(kIoctlScsiGetInquiryData, nullptr, 0, reply.data(), reply.size());
    if (!returned) return std::nullopt;
    // The size is capped at the buffer, so a driver that reports more bytes than it could write
    // cannot widen the span.
    auto size = std::min<std::size_t>(*returned, reply.size());
    return readInquiryData(std::span<const std::uint8_t>(reply.data(), size));
}

}  // namespace quillet

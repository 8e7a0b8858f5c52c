#pragma once
// Device control codes of the SCSI port driver and the structures they exchange, laid out
// as the port driver expects them. Field order, sizes and padding follow the natural C
// layout of the platform, so pointer-sized fields make the pass-through request 56 bytes
// on a 64-bit build and 44 bytes on a 32-bit one.

#include "host/ScsiStatus.h"

#include <cstddef>
#include <cstdint>

namespace quillet {

inline constexpr std::uint32_t kIoctlScsiGetInquiryData = 0x4100C;
inline constexpr std::uint32_t kIoctlScsiGetCapabilities = 0x41010;
inline constexpr std::uint32_t kIoctlScsiRescanBus = 0x4101C;
inline constexpr std::uint32_t kIoctlScsiPassThroughDirect = 0x4D014;

inline constexpr std::uint8_t kScsiIoctlDataOut = 0;
inline constexpr std::uint8_t kScsiIoctlDataIn = 1;

struct IoScsiCapabilities {
    std::uint32_t Length;
    std::uint32_t MaximumTransferLength;
    std::uint32_t MaximumPhysicalPages;
    std::uint32_t SupportedAsynchronousEvents;
    std::uint32_t AlignmentMask;
    std::uint8_t TaggedQueuing;
    std::uint8_t AdapterScansDown;
    std::uint8_t AdapterUsesPio;
};
static_assert(sizeof(IoScsiCapabilities) == 24);

struct ScsiPassThroughDirect {
    std::uint16_t Length;
    std::uint8_t ScsiStatus;
    std::uint8_t PathId;
    std::uint8_t TargetId;
    std::uint8_t Lun;
    std::uint8_t CdbLength;
    std::uint8_t SenseInfoLength;
    std::uint8_t DataIn;
    std::uint32_t DataTransferLength;
    std::uint32_t TimeOutValue;
    void* DataBuffer;
    std::uint32_t SenseInfoOffset;
    std::uint8_t Cdb[16];
};

inline constexpr std::size_t kSenseBufferSize = 32;

// The request as handed to the driver: the pass-through structure, a filler and the sense
// buffer that SenseInfoOffset points at.
struct ScsiPassThroughDirectWithSense {
    ScsiPassThroughDirect sptd;
    std::uint32_t Filler;
    std::uint8_t SenseBuffer[kSenseBufferSize];
};
static_assert(sizeof(void*) != 4 ||
              (sizeof(ScsiPassThroughDirect) == 44 && offsetof(ScsiPassThroughDirectWithSense, SenseBuffer) == 48 &&
               sizeof(ScsiPassThroughDirectWithSense) == 80));
static_assert(sizeof(void*) != 8 ||
              (sizeof(ScsiPassThroughDirect) == 56 && offsetof(ScsiPassThroughDirectWithSense, SenseBuffer) == 60 &&
               sizeof(ScsiPassThroughDirectWithSense) == 96));

// Reply of the inquiry-data request, read byte-wise because the driver packs it:
// SCSI_ADAPTER_BUS_INFO is the bus count in byte 0 and one SCSI_BUS_DATA entry per bus from
// byte 4; each SCSI_INQUIRY_DATA entry of a bus's chain starts with the fields below.
namespace inquiry_layout {
inline constexpr std::size_t kBusTableOffset = 4;
inline constexpr std::size_t kBusEntrySize = 8;
inline constexpr std::size_t kBusLogicalUnitCount = 0;
inline constexpr std::size_t kBusInitiatorId = 1;
inline constexpr std::size_t kBusFirstEntryOffset = 4;

inline constexpr std::size_t kEntryPathId = 0;
inline constexpr std::size_t kEntryTargetId = 1;
inline constexpr std::size_t kEntryLun = 2;
inline constexpr std::size_t kEntryDeviceClaimed = 3;
inline constexpr std::size_t kEntryInquiryLength = 4;
inline constexpr std::size_t kEntryNextOffset = 8;
inline constexpr std::size_t kEntryInquiryData = 12;
}  // namespace inquiry_layout

}  // namespace quillet

/*
 * Builds a device record from standard inquiry bytes, reading missing bytes as zero so a short
 * reply still yields a record.
 */
#include "host/InquiryRecord.h"

#include <cstddef>

namespace quillet {
namespace {

constexpr std::size_t kTypeByte = 0;
constexpr std::size_t kVendorOffset = 8;
constexpr std::size_t kProductOffset = 16;
constexpr std::size_t kRevisionOffset = 32;

// Every read goes through this check, so an inquiry of any length, even empty, can be read.
std::uint8_t byteOrZero(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

template <std::size_t Width>
void copyText(std::span<const std::uint8_t> inquiry, std::size_t offset, std::array<char, Width>& text) {
    // Always fills all Width characters; for a 20-byte reply the product field gets bytes 16 to 19
    // and then twelve zeros.
    for (std::size_t i = 0; i < Width; ++i) text[i] = static_cast<char>(byteOrZero(inquiry, offset + i));
}

}  // namespace

DeviceRecord deviceRecordFromInquiry(std::span<const std::uint8_t> inquiry) {
    DeviceRecord record;
    // The low five bits hold the peripheral type; the mask drops the three bits above them.
    record.type = byteOrZero(inquiry, kTypeByte) & 0x1F;
    copyText(inquiry, kVendorOffset, record.vendorId);
    copyText(inquiry, kProductOffset, record.productId);
    copyText(inquiry, kRevisionOffset, record.revisionLevel);
    return record;
}

}  // namespace quillet

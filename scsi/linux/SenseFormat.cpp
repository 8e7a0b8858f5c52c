/*
 * Converts sense data to the 18-byte fixed format. Fixed-format input is copied, cut off or
 * zero-padded to 18 bytes. Descriptor-format input goes to fromDescriptorFormat, which fills the
 * header fields and walks the descriptors in turn, letting applyDescriptor copy what each known
 * type carries into the fixed array.
 */
#include "linux/SenseFormat.h"

#include <algorithm>
#include <cstddef>

namespace quillet {
namespace {

using Fixed = std::array<std::uint8_t, kSenseDataLength>;

constexpr std::uint8_t kCurrentDescriptor = 0x72;
constexpr std::uint8_t kDeferredDescriptor = 0x73;
constexpr std::uint8_t kCurrentFixed = 0x70;
constexpr std::uint8_t kDeferredFixed = 0x71;
constexpr std::uint8_t kValidBit = 0x80;
// The fixed format's additional length counts the bytes after byte 7, so 18 - 8 = 10.
constexpr std::uint8_t kAdditionalLengthOfFixed = kSenseDataLength - 8;

constexpr std::size_t kDescriptorsOffset = 8;
constexpr std::uint8_t kInformationDescriptor = 0x00;
constexpr std::uint8_t kSenseKeySpecificDescriptor = 0x02;
constexpr std::uint8_t kStreamCommandsDescriptor = 0x04;
constexpr std::uint8_t kBlockCommandsDescriptor = 0x05;
constexpr std::uint8_t kFilemarkEomIliBits = 0xE0;
constexpr std::uint8_t kIliBit = 0x20;

// One descriptor: its type, and its bytes from the type on.
void applyDescriptor(std::span<const std::uint8_t> descriptor, Fixed& fixed) {
    switch (descriptor[0]) {
    case kInformationDescriptor:
        // Bytes 4 to 11 hold a 64-bit information field; fixed format has room for 32 bits.
        if (descriptor.size() >= 12 && std::all_of(&descriptor[4], &descriptor[8], [](auto b) { return b == 0; })) {
            std::copy(&descriptor[8], &descriptor[12], &fixed[3]);
            if (descriptor[2] & kValidBit) fixed[0] = static_cast<std::uint8_t>(fixed[0] | kValidBit);
        }
        break;
    case kSenseKeySpecificDescriptor:
        if (descriptor.size() >= 7) std::copy(&descriptor[4], &descriptor[7], &fixed[15]);
        break;
    case kStreamCommandsDescriptor:
        if (descriptor.size() >= 4)
            fixed[2] = static_cast<std::uint8_t>(fixed[2] | (descriptor[3] & kFilemarkEomIliBits));
        break;
    case kBlockCommandsDescriptor:
        if (descriptor.size() >= 4) fixed[2] = static_cast<std::uint8_t>(fixed[2] | (descriptor[3] & kIliBit));
        break;
    default: break;
    }
}

Fixed fromDescriptorFormat(std::span<const std::uint8_t> sense) {
    Fixed fixed{};
    // Code 0x73 (deferred) maps to 0x71, and 0x72 maps to 0x70. In descriptor format, byte 1 holds
    // the sense key and bytes 2 and 3 the additional sense code and qualifier.
    fixed[0] = (sense[0] & 0x7F) == kDeferredDescriptor ? kDeferredFixed : kCurrentFixed;
    if (sense.size() > 1) fixed[2] = sense[1] & 0x0F;
    fixed[7] = kAdditionalLengthOfFixed;
    if (sense.size() > 2) fixed[12] = sense[2];
    if (sense.size() > 3) fixed[13] = sense[3];
    if (sense.size() <= kDescriptorsOffset) return fixed;
    // The descriptors run for the additional length the device gives, within what it sent.
    auto end = std::min<std::size_t>(sense.size(), kDescriptorsOffset + sense[7]);
    // Each descriptor is a type byte, a length byte and that many more bytes. At offset 8 with a
    // length byte of 10 it spans 12 bytes, up to 20. A descriptor that would run past the end
    // stops the walk.
    for (auto at = kDescriptorsOffset; at + 2 <= end;) {
        auto length = std::size_t{2} + sense[at + 1];
        if (at + length > end) break;
        applyDescriptor(sense.subspan(at, length), fixed);
        at += length;
    }
    return fixed;
}

}  // namespace

Fixed fixedFormatSense(std::span<const std::uint8_t> sense) {
    if (sense.empty()) return {};
    auto responseCode = sense[0] & 0x7F;
    if (responseCode == kCurrentDescriptor || responseCode == kDeferredDescriptor) return fromDescriptorFormat(sense);
    Fixed fixed{};
    std::copy_n(sense.begin(), std::min(sense.size(), fixed.size()), fixed.begin());
    return fixed;
}

}  // namespace quillet

/*
 * Reads the reference replies into per-position optionals, with data starting at the family's data
 * index: each offset is two hex digits and each value four, laid out one after another.
 */
#include "ReferenceReplies.h"

#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"

namespace functions {
namespace {

constexpr std::size_t kOffsetDigits = 2;
constexpr std::size_t kValueDigits = 4;

}  // namespace

std::vector<std::optional<std::int8_t>> readOffsets(std::span<const std::uint8_t> reply, int modelFamily,
                                                    std::size_t count) {
    const protocol::ReplyFrame frame(reply);
    // The data index depends on the model family, so the same payload is found in both header
    // forms.
    const std::size_t data = protocol::replyDataIndexFor(modelFamily);
    std::vector<std::optional<std::int8_t>> offsets(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Offset k starts 2k characters into the data, so with data at 7 the third offset (k 2) is
        // read from characters 11 and 12.
        if (const auto byte = frame.hexAt(data + kOffsetDigits * k, kOffsetDigits))
            offsets[k] = static_cast<std::int8_t>(*byte);
    }
    return offsets;
}

std::array<std::optional<std::uint16_t>, kReferenceValueCount> readReferenceValues(std::span<const std::uint8_t> reply,
                                                                                   int modelFamily) {
    const protocol::ReplyFrame frame(reply);
    const std::size_t data = protocol::replyDataIndexFor(modelFamily);
    std::array<std::optional<std::uint16_t>, kReferenceValueCount> values;
    for (std::size_t j = 0; j < values.size(); ++j) {
        // Value j starts 4j characters into the data, so the last value starts 8 characters in.
        if (const auto value = frame.hexAt(data + kValueDigits * j, kValueDigits))
            values[j] = static_cast<std::uint16_t>(*value);
    }
    return values;
}

}  // namespace functions

// The reference positions' readers on any reply of the three forms, on replies built
// from the requests that write the set, and the offset text the technician types.
// Properties: nothing outside the data part changes what is read; an offset is read
// exactly where its two characters lie in the data part as hexadecimal digits; the
// offsets and reference values a write request carries, sent back as a read reply, read
// back the same; an offset text that reads as an offset writes back as one that reads
// the same.

#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/OffsetText.h"
#include "functions/ReferenceReplies.h"
#include "protocol/ControllerRequests.h"

namespace {

using fuzz::Bytes;

std::size_t offsetCountOf(int family) {
    const protocol::ModelFamily* known = protocol::modelFamily(family);
    return known != nullptr ? known->offsetCount : protocol::kTessivaOffsetCount;
}

// The last `count` bytes of a request as the data of a reply.
std::string tail(const protocol::Request& request, std::size_t count) {
    return std::string(request.end() - static_cast<std::ptrdiff_t>(count), request.end());
}

void readAnyReply(const Bytes& frame, int family) {
    const std::size_t count = offsetCountOf(family);
    const auto offsets = functions::readOffsets(frame, family, count);
    const auto values = functions::readReferenceValues(frame, family);
    const Bytes other = fuzz::outsideDataChanged(frame);
    fuzz::require(offsets == functions::readOffsets(other, family, count));
    fuzz::require(values == functions::readReferenceValues(other, family));

    const protocol::ReplyFrame reply(frame);
    const std::size_t at = protocol::replyDataIndexFor(family);
    fuzz::require(offsets.size() == count);
    for (std::size_t k = 0; k < count; ++k) {
        const auto text = reply.textAt(at + 2 * k, 2);
        const auto digits = text ? protocol::hexNumber(*text) : std::nullopt;
        fuzz::require(offsets[k].has_value() == digits.has_value());
        if (digits) fuzz::require(static_cast<std::uint8_t>(*offsets[k]) == *digits);
    }
}

void readBuiltReplies(fuzz::FuzzInput& input, int family) {
    const std::size_t count = offsetCountOf(family);
    const protocol::RequestForm form = protocol::requestFormFor(family);
    std::vector<std::int8_t> offsets(count);
    for (std::int8_t& offset : offsets) offset = static_cast<std::int8_t>(input.byte());
    std::array<std::uint16_t, 3> values{};
    for (std::uint16_t& value : values) value = static_cast<std::uint16_t>(input.number(2));

    const auto writeOffsets = protocol::writeOffsetsRequest(0x85, form, offsets);
    const auto readOffsets =
        functions::readOffsets(fuzz::replyFrame(family, tail(writeOffsets, 2 * count)), family, count);
    for (std::size_t k = 0; k < count; ++k) fuzz::require(readOffsets[k] == offsets[k]);

    const auto writeValues = protocol::writeReferenceValuesRequest(0x85, form, values);
    const auto readValues = functions::readReferenceValues(fuzz::replyFrame(family, tail(writeValues, 12)), family);
    for (std::size_t j = 0; j < values.size(); ++j) fuzz::require(readValues[j] == values[j]);
}

void readOffsetText(std::string_view text) {
    const auto offset = functions::readOffsetText(text);
    if (!offset) return;
    fuzz::require(functions::readOffsetText(std::to_string(*offset)) == offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int family = fuzz::modelFamilyFrom(input);
    switch (input.byte() % 3) {
    case 0: readAnyReply(Bytes(input.rest().begin(), input.rest().end()), family); break;
    case 1: readBuiltReplies(input, family); break;
    default: readOffsetText({reinterpret_cast<const char*>(input.rest().data()), input.rest().size()}); break;
    }
    return 0;
}

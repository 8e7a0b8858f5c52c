// The FRAM access's readers on any reply, and on replies built from a size code and from
// FRAM bytes. Properties: nothing outside the data part changes what is read; a read
// reply decodes to exactly the whole bytes in front of its first fault (at most the
// FRAM's size), complete only when its hexadecimal text is exactly the FRAM; a size code
// reads as itself and its size, and as none beyond 2.

#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/FramReplies.h"

namespace {

using fuzz::Bytes;

constexpr std::size_t kLargestFram = 2048;

// The count of whole bytes at the front of hexadecimal text, at most `limit`.
std::size_t wholeBytes(std::string_view text, std::size_t limit) {
    std::size_t bytes = 0;
    while (bytes < limit && 2 * bytes + 2 <= text.size() && protocol::hexNumber(text.substr(2 * bytes, 2))) ++bytes;
    return bytes;
}

void readAnyReply(const Bytes& frame, std::size_t framSize) {
    const Bytes other = fuzz::outsideDataChanged(frame);
    fuzz::require(functions::readFramSize(frame) == functions::readFramSize(other));

    const auto image = functions::readFramImage(frame, framSize);
    fuzz::require(image == functions::readFramImage(other, framSize));
    const std::string_view data = protocol::ReplyFrame(frame).data();
    fuzz::require(image.bytes.size() == wholeBytes(data, framSize));
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        fuzz::require(image.bytes[i] == protocol::hexNumber(data.substr(2 * i, 2)));
    fuzz::require(image.complete == (image.bytes.size() == framSize && data.size() == 2 * framSize));
}

void readBuiltReplies(fuzz::FuzzInput& input, int family) {
    const std::uint32_t code = input.number(2) % 10000;
    char codeText[8];
    std::snprintf(codeText, sizeof codeText, "%04u", static_cast<unsigned>(code));
    const auto size = functions::readFramSize(fuzz::replyFrame(family, codeText));
    if (code <= 2) {
        fuzz::require(size == functions::FramSize{static_cast<std::uint16_t>(code),
                                                  code == 0 ? std::uint16_t{512} : std::uint16_t{2048}});
    } else {
        fuzz::require(!size);
    }

    // The bytes, each written in upper or lower case as the case byte's bits say.
    const std::uint8_t cases = input.byte();
    const std::size_t fault = input.number(2);
    const auto bytes = input.take(kLargestFram);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, (cases >> (i % 8) & 1) != 0 ? "%02x" : "%02X", bytes[i]);
        text += pair;
    }
    const auto image = functions::readFramImage(fuzz::replyFrame(family, text), bytes.size());
    fuzz::require(image.complete && std::equal(image.bytes.begin(), image.bytes.end(), bytes.begin(), bytes.end()));

    // One character that is no hexadecimal digit: nothing, and the bytes in front of it.
    if (fault < text.size()) {
        text[fault] = 'G';
        const auto damaged = functions::readFramImage(fuzz::replyFrame(family, text), bytes.size());
        fuzz::require(!damaged.complete && damaged.bytes.size() == fault / 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    if ((choice & 1) != 0) {
        readBuiltReplies(input, choice / 2 % 4);
        return 0;
    }
    // The two sizes of FRAM, and small ones that short inputs fill.
    const std::size_t sizes[] = {512, 2048, 0, 1, 8};
    const std::size_t framSize = sizes[choice / 2 % std::size(sizes)];
    readAnyReply(Bytes(input.rest().begin(), input.rest().end()), framSize);
    return 0;
}

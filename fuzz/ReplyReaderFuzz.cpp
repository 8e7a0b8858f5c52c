// The reply reader the function windows decode replies with, on any frame: the auto-
// detection's identification and kind texts, status characters and fixed-width numbers.
// Properties: every field lies inside the frame's data part; a number read from a field
// writes back as the same field (upper-case hexadecimal compared without regard to case).

#include <cctype>
#include <cstdio>
#include <string>

#include "FuzzInput.h"
#include "protocol/ReplyFrame.h"

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t index = input.byte();
    const std::size_t digits = input.byte() % 11;
    const std::vector<std::uint8_t> frame(input.rest().begin(), input.rest().end());
    const protocol::ReplyFrame reply(frame);

    const auto status = reply.status();
    fuzz::require(status.empty() || status.size() == 2);
    const auto dataPart = reply.data();
    fuzz::require(dataPart.empty() ||
                  (reply.dataBegin() + dataPart.size() == reply.dataEnd() && reply.dataEnd() <= frame.size()));

    if (const auto text = reply.textAt(index, digits)) {
        fuzz::require(index >= reply.dataBegin() && index + text->size() <= reply.dataEnd());
        fuzz::require(text->size() == digits);
    }
    if (const auto hex = reply.hexAt(index, digits)) {
        char written[16];
        std::snprintf(written, sizeof written, "%0*X", static_cast<int>(digits), static_cast<unsigned>(*hex));
        fuzz::require(upper(*reply.textAt(index, digits)) == written);
    }
    if (const auto decimal = reply.decimalAt(index, digits)) {
        char written[16];
        std::snprintf(written, sizeof written, "%0*u", static_cast<int>(digits), static_cast<unsigned>(*decimal));
        fuzz::require(*reply.textAt(index, digits) == written);
    }
    return 0;
}

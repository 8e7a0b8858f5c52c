#pragma once
// Reply frames for the targets of the reply decoders: a reply built from data as a
// controller of a model family sends it, and a copy of any frame that differs from it in
// every byte outside the data part (checksum characters, bytes behind the terminator).
// A decoder that reads only the data part decodes both the same.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "protocol/ControllerFrame.h"
#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// The model family a reply comes from: one of the three, or a number that names none.
inline int modelFamilyFrom(FuzzInput& input) { return input.byte() % 4; }

// A number as a controller writes it into a reply: `digits` hexadecimal digits, in upper
// or lower case.
inline std::string hexDigits(std::uint32_t value, int digits, bool lower) {
    char text[16];
    std::snprintf(text, sizeof text, lower ? "%0*x" : "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// Address, then the long header's code and status "00", or the short header's letter and
// status "00" (the letter form's family); the data; checksum and terminator.
inline Bytes replyFrame(int modelFamily, std::string_view data) {
    std::string text = protocol::requestFormFor(modelFamily) == protocol::RequestForm::Letter ? "\x85"
                                                                                                "A00"
                                                                                              : "\x85"
                                                                                                "125000";
    text += data;
    return protocol::buildControllerFrame(Bytes(text.begin(), text.end()));
}

// The frame with every byte from the end of its data part up to its terminator (or its
// end) replaced by another non-zero byte, and bytes added behind a terminator.
inline Bytes outsideDataChanged(const Bytes& frame) {
    Bytes changed = frame;
    const std::size_t dataEnd = protocol::ReplyFrame(frame).dataEnd();
    std::size_t at = dataEnd;
    for (; at < changed.size() && changed[at] != 0; ++at) changed[at] = changed[at] == 'G' ? 'H' : 'G';
    if (at < changed.size()) {
        for (char c : std::string_view("0123456789ABCDEF")) changed.push_back(static_cast<std::uint8_t>(c));
    }
    return changed;
}

}  // namespace fuzz

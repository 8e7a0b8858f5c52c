#pragma once
// Test helpers: build a request frame as the tool sends it, and take a reply frame apart.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Command.h"

namespace sim::test {

// Address byte, the request text, checksum characters and terminator.
std::vector<std::uint8_t> requestFrame(std::uint8_t address, std::string_view text);

struct ReplyFrame {
    std::uint8_t address = 0;
    std::string header;  // four-digit code or the group letter
    std::string status;
    std::string data;
    bool checksumRight = false;
};

// Reads one reply frame (from its address byte to its terminator, nothing around it);
// nothing when the bytes are not shaped like a reply of that form.
std::optional<ReplyFrame> readReply(const std::vector<std::uint8_t>& bytes, RequestForm form);

}  // namespace sim::test

#pragma once
// Looks for one complete reply frame in the controller line's frame buffer and checks
// its checksum and status. Called on every received chunk; pure apart from the buffer
// it trims and the optional debug sink.

#include "LineMessages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace protocol {

using DebugSink = std::function<void(std::string_view)>;

struct FrameCheck {
    bool found = false;                 // a frame with correct checksum and status "00"
    LineError error = LineError::None;  // Checksum or Status for a complete but bad frame
};

// The longest reply frame a controller sends, terminator included: the trace buffer with
// 999 entries (its entry numbers have three digits) of the longest kind (event code and
// four payload bytes: 12 characters), its trailer of 16, the long reply header of 7, the
// checksum of 4 and the terminator. The FRAM read of 2048 bytes (4108) is shorter.
inline constexpr std::size_t kLongestReplyFrame = 7 + 999 * 12 + 16 + 4 + 1;

// On a complete frame the bytes in front of it are removed, so the frame starts at
// index 0 (found, or error Checksum/Status), and of the bytes behind it only as many are
// kept as make the buffer no longer than kLongestReplyFrame. A complete frame shorter than 6 bytes
// empties the buffer (not found, no error). An incomplete frame leaves the buffer for
// the next chunk, but never more than its last kLongestReplyFrame bytes: whatever lies
// in front of them cannot belong to a valid reply, so a device that streams without a
// terminator neither grows the buffer nor makes each check longer; its request ends in
// its timeout, as with any frame whose start was lost.
FrameCheck CheckV24Data(std::vector<std::uint8_t>& frameBuffer, const DebugSink& debug = {});

}  // namespace protocol

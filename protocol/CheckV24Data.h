#pragma once
// Looks for one complete reply frame in the controller line's frame buffer and checks
// its checksum and status. Called on every received chunk; pure apart from the buffer
// it trims and the optional debug sink.

#include "LineMessages.h"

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

// On a complete frame the bytes in front of it are removed, so the frame starts at
// index 0 (found, or error Checksum/Status). A complete frame shorter than 6 bytes
// empties the buffer (not found, no error). An incomplete frame leaves the buffer as
// it is for the next chunk.
FrameCheck CheckV24Data(std::vector<std::uint8_t>& frameBuffer, const DebugSink& debug = {});

}  // namespace protocol

#pragma once
// The line's messages as calls: a function window routes its messages through
// routeLineMessage() first and handles each line event in one place. As every function
// window does, the reply is copied from the line before the handler acts on it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Types.h"
#include "protocol/LineMessages.h"

namespace functions {

class LineEvents {
public:
    // The frame the line holds now (empty for lines without frames).
    using FrameSource = std::function<std::vector<std::uint8_t>()>;

    // True when `message` came from a line and was handled; replies come from `frame`.
    bool routeLineMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam,
                          const FrameSource& frame = {});

protected:
    ~LineEvents() = default;

    // A valid reply, copied from the line (none comes to a window that sends nothing).
    virtual void onLineFrame(std::vector<std::uint8_t> /*reply*/) {}
    // A failed request: the faulty reply for checksum and status errors, empty after a
    // time-out.
    virtual void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) = 0;
    // Reply bytes received so far, at each multiple of the line's progress step.
    virtual void onLineProgress(std::size_t /*received*/) {}
    // A download line found the text it watched for (download lines only; their
    // WM_LINE_FRAME carries no frame and means that the device answered).
    virtual void onLineTrigger() {}
};

}  // namespace functions

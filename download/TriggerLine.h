#pragma once
// What the download line and the PV line add to every line (protocol/Line.h): the text
// watched for in the received bytes, marking the next stage of a boot loader's dialogue.
// How the bytes are searched and what they mean besides the trigger is each line's own.
//
// Their notifications are all sent (the sender waits until they are handled; the reply
// buffer is emptied afterwards): WM_LINE_TRIGGER when the trigger was found, WM_LINE_ERROR
// with wParam 3 (time-out) when no byte ended the wait of an armed send within the
// time-out, and what the derived line adds. The owner may change the trigger or send again
// while handling them.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/Line.h"

namespace download {

class TriggerLine : public protocol::Line {
public:
    // The text watched for; empty switches the watch off. Returns the text's length.
    std::size_t SetTrigger(std::string_view text);

protected:
    // Bytes kept for a later finding: as many as the serial driver holds, far more than any
    // trigger, so a device that talks on and on without one neither grows the tool's
    // memory nor makes each receipt search more.
    static constexpr std::size_t kReplyBufferBound = 4096;

    TriggerLine(const char* windowName, const char* className)
        : protocol::Line(windowName, className, kReplyBufferBound) {}

    // The finding that tells the owner the trigger has arrived.
    static Finding triggered();

    std::vector<std::uint8_t> m_trigger;  // guarded by m_lock
};

}  // namespace download

#pragma once
// The download line of the controller and network board downloads, in place of the
// controller line: it assembles no frames and checks no checksums. It sends a checksummed
// request (the controller line's frame), sends raw text with a reply time-out, watches
// the received bytes for the trigger, and counts any other bytes that arrive after a raw
// send as the device's answer to it.
//
// Notifications (sent): WM_LINE_TRIGGER when the trigger arrived; WM_LINE_FRAME (no
// frame: the device answered an armed raw send, without the trigger); WM_LINE_ERROR with
// wParam 3 when no byte came within the time-out after a raw send.
//
// The search holds back a receipt that ends with the start of the trigger (a single "L"
// while the trigger is "Listening...") until more bytes arrive. Bytes that arrive while
// no raw send waits (answers to SendFrame requests, anything before a greeting) stay in
// the reply buffer and are searched again with what follows.
//
// A greeting is a line: the line end that follows the trigger belongs to it, even when
// it arrives after the trigger was found (on a slow line the owner has sent its first
// image line by then). Those CR and LF bytes are dropped and never taken as the answer to
// a raw send, so the download never runs one line ahead of its boot loader.
// It opens with DTR low and RTS high.

#include <cstdint>
#include <span>

#include "TriggerLine.h"

namespace download {

class Download_V24 final : public TriggerLine {
public:
    Download_V24();

    // The request as one checksummed frame; the number of request bytes written (bytes on
    // the wire minus 5). Neither clears the reply buffer nor arms the time-out.
    int SendFrame(std::span<const std::uint8_t> data);
    // The bytes unchanged, then the time-out armed; the count written (a short write is
    // not an error of its own: it ends in the time-out).
    std::size_t SendRaw(std::span<const std::uint8_t> data);

protected:
    Finding examineReceived(std::size_t before) override;
    void prepareLine() override;

private:
    // Under the lock: drops the greeting's line end at the front of the reply buffer.
    void dropGreetingLineEnd();

    bool m_greetingLineEndDue = false;  // guarded by m_lock
};

}  // namespace download

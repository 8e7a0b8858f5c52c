#pragma once
// The PV line of the PV download: a variant of the download line for the PV module's boot
// monitor. What it sends obeys XON/XOFF flow control (the monitor holds the stream while
// it stores it), it opens with DTR raised and RTS dropped, a raw send may switch the
// time-out off, and received bytes are only searched for the trigger: there is no
// acknowledgement and no framed send.
//
// Notifications (sent): WM_LINE_TRIGGER when the trigger arrived; WM_LINE_ERROR with
// wParam 3 when nothing ended the wait of a raw send within the time-out (never while the
// send's no-time-out flag is set); WM_LINE_ERROR with wParam 2 when the failure text
// arrived (the monitor's word that the image failed its check), so a damaged image ends
// the download instead of leaving it waiting for a success that never comes.
//
// Threads: SendRaw runs on the download's send thread during a transfer (on the
// user-interface thread before it); only one thread sends at a time.

#include <cstdint>
#include <span>

#include "TriggerLine.h"

namespace download {

class PV_V24 final : public TriggerLine {
public:
    PV_V24();

    // Clears the reply buffer, arms the line (without a time-out when noTimeout) and
    // writes the bytes unchanged; the count written. While the monitor holds the line
    // with XOFF for longer than the write time-out (1 s) the count falls short and the
    // caller sends the rest. A send with a time-out belongs to the user-interface thread.
    std::size_t SendRaw(std::span<const std::uint8_t> data, bool noTimeout);
    // The text that reports a failure, watched for beside the trigger; empty for none.
    void SetFailureText(std::string_view text);

protected:
    Finding examineReceived(std::size_t before) override;
    void prepareLine() override;

private:
    std::vector<std::uint8_t> m_failure;  // guarded by m_lock
};

}  // namespace download

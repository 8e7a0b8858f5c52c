#pragma once
// The line to the jukebox controller (see Line.h for what every line shares). It sends one
// request at a time as a checksummed frame, assembles the reply from the chunks the watch
// thread delivers, checks it, and tells the notify window by message:
//   WM_LINE_FRAME (posted)     a valid reply; lParam identifies the frame buffer. The
//                              receiver copies the frame at once with CopyFrame().
//   WM_LINE_ERROR (sent)       wParam LineError; lParam the frame buffer (checksum and
//                              status errors: CopyFrame() gives the bad frame while the
//                              message is handled) or 0 (time-out, counted from the send).
//   WM_LINE_PROGRESS (posted)  lParam: reply bytes received before the latest chunk, each
//                              time they reach the next multiple of the progress step.
//   WM_LINE_LOST (posted)      the port has gone; the request awaited gets no time-out.
// It opens with DTR low and RTS high.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "Line.h"
#include "LineMessages.h"

namespace protocol {

class JB_V24 final : public Line {
public:
    JB_V24();

    // Received bytes per progress message (0: none); restarts the progress count.
    void SetProgressStep(std::uint16_t step);
    // Sends one request (address byte, command, payload) with its checksum and terminator
    // and starts waiting for the reply. The number of request bytes written (bytes on the
    // wire minus 5).
    int SendMessage(std::span<const std::uint8_t> request);

    // The frame buffer as it is now: the reply frame from index 0 after WM_LINE_FRAME.
    std::vector<std::uint8_t> CopyFrame() const;

    // Writes the chunk's bounds into the debug trace around the shared receipt.
    void CommEvent() override;

protected:
    Finding examineReceived(std::size_t before) override;
    void received(std::size_t before, platform::Handle notify) override;
    void prepareLine() override;

private:
    platform::LParam frameBufferParam() const { return reinterpret_cast<platform::LParam>(&m_received); }

    std::atomic<std::uint32_t> m_progressStep{0};
    std::atomic<std::size_t> m_progressCount{0};
};

}  // namespace protocol

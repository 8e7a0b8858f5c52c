#pragma once
// The PV firmware download: waits for the PV module's boot monitor to announce itself,
// steers it with two Ctrl-Z and the "F" command into its receive mode, streams one image
// file to it on the send thread, and ends when the monitor reports that its checksum test
// passed. The texts that mark the stages are profile settings (the PV section). The image
// goes out line by line as stored, in pieces of at most 254 bytes, without waiting for
// answers; the monitor paces the stream with XOFF/XON.
//
// The wait for the monitor's start ends after the safety settings' greeting wait, or when
// the technician presses Cancel in the wait window (nothing has been sent then); no
// time-out runs while it waits for the final text; the steps in between have 20 seconds
// each. A missing "Mode! ***" is no error: the download
// then goes on to the prompt "PV>" (always this text, whatever the profile says). A
// monitor that reports "Checksum test FAILED" ends the download with its message.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DownloadWindow.h"
#include "PvImageStream.h"

namespace download {
class PV_V24;
}

class CPVDownload final : public download::DownloadWindow {
public:
    CPVDownload();
    ~CPVDownload() override;

protected:
    bool onStart() override;
    void onDestroy() override;

private:
    // What the monitor was last asked for, i.e. what the next trigger means.
    enum class Step {
        WaitingForMonitor,  // nothing sent; the monitor's start byte comes when it starts
        FirstCtrlZSent,     // waiting for "Mode! ***"
        SecondCtrlZSent,    // waiting for the prompt
        ReceiveModeAsked,   // "F" sent, waiting for "HEX ADDR=0000"
        Transferring,       // the image goes out, then waiting for "Checksum test PASSED."
    };

    void onLineTrigger() override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;

    // Shows the step's wait text, watches for `trigger` and sends what the step sends.
    void enter(Step step, const std::string& trigger);
    // Sends a command to the monitor; its answer is awaited with the time-out.
    void sendCommand(std::string_view bytes);
    void StartTransfer();

    download::PV_V24* m_pvLine = nullptr;               // the window's child
    std::unique_ptr<download::PvImageStream> m_stream;  // while the image goes out
    Step m_step = Step::WaitingForMonitor;
};

#pragma once
// The controller firmware download: asks the running controller firmware to start its
// boot loader, waits for the boot loader's greeting "Listening...", sends a first image
// file, waits for the greeting again, sends a second image file (without its first line),
// and ends when the loaded program reports "Program Entry". The image files are text
// files sent line by line exactly as stored; each line (at most 79 bytes: a longer line
// goes in pieces) waits for the boot loader's answer before the next goes out.
//
// A modeless function window on its own download line. The wait for the first greeting
// ends after the safety settings' greeting wait, or when the technician presses Cancel
// in the wait window (nothing has been sent then); later greetings follow the image and
// are waited for without a limit. Cancel in the progress dialog stops the download after
// the answer to the line under way, and says how far it came. A line that gets no answer within 10 seconds ends the
// download with the time-out box.

#include <cstdint>
#include <vector>

#include "DownloadWindow.h"

namespace download {
class Download_V24;
}

class CDownload : public download::DownloadWindow {
public:
    CDownload();
    ~CDownload() override;

protected:
    // className: how the debug trace names the window.
    explicit CDownload(const char* className);

    // Gets the boot loader going once the line is open and the wait window shows: the
    // controller is asked nine times (no answer awaited).
    virtual void StartBootLoader(download::Download_V24& line);

    bool onStart() override;

private:
    // The step of the dialogue: what the next greeting means.
    enum class Stage {
        WaitingForFirstGreeting,  // boot loader asked for; the first image follows its greeting
        FirstImage,               // first image going out, then the greeting again
        SecondImage,              // second image going out, then "Program Entry"
    };

    void onLineTrigger() override;
    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;

    // Moves to `stage`, asks for its image file and sends the first line.
    void enter(Stage stage);
    void SendNextLine();
    // The image going out: 1 or 2.
    int imageNumber() const { return m_stage == Stage::SecondImage ? 2 : 1; }

    download::Download_V24* m_line = nullptr;  // the window's child
    Stage m_stage = Stage::WaitingForFirstGreeting;
    bool m_cancelBetweenLines = false;  // Cancel pressed: stop after the answer to the line out
};

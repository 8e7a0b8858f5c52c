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
#include <string>
#include <vector>

#include "DownloadStatus.h"
#include "ImageFile.h"
#include "functions/CTransProg.h"
#include "functions/CWaitWnd.h"
#include "functions/FunctionWindow.h"

namespace download {
class Download_V24;
}

class CDownload : public functions::FunctionWindow {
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
    void onDestroy() override;
    void postNcDestroy() override;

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
    void finish(int result, const functions::Notice& notice) override;
    void onTimer(unsigned timerId) override;

    // Moves to `stage` and sends its image file.
    void enter(Stage stage);
    // Asks for and opens the stage's image file; false when none was chosen, or (with the
    // reason in `refused`) when the chosen one cannot be sent.
    bool OpenImageFile(std::string& refused);
    void SendNextLine();
    void finishLoaded();
    void showProgressAtEnd();
    void report(download::DownloadPhase phase) const;

    download::Download_V24* m_line = nullptr;  // the window's child
    CWaitWnd m_waitWnd;
    download::ImageFile m_file;
    std::vector<std::uint8_t> m_lineBytes;  // the image line going out
    std::int32_t m_bytesRead = 0;
    std::int32_t m_lastReported = 0;
    CTransProg m_progress;
    Stage m_stage = Stage::WaitingForFirstGreeting;
    bool m_cancelBetweenLines = false;  // Cancel pressed: stop after the answer to the line out
    const char* m_className;
};

#pragma once
// The auto-detection: scans device ids 0 to 15 for controllers of the numeric-form kinds
// (Irlend, Halvex) and of the letter form (Jostra), lists every answer, and writes the
// chosen device ("ID n") and its model name into the texts of the parameter dialog that
// opened it. When the line's port goes away the scan stops there and says so; what it
// found before stays choosable.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "AutodetectDisplay.h"
#include "FunctionDialog.h"
#include "protocol/ControllerRequests.h"

class CAutodetect : public functions::FunctionDialog {
public:
    // `parent` is the parameter dialog; `deviceText` and `modelText` are its texts.
    CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText);

    // True when every id was asked (false while scanning and after a lost line).
    bool scanCompleted() const { return m_scanState == ScanState::Finished; }

    // How long each request of the scan waits for its reply: kReplyWindow unless set (the
    // command line's quick scan sets a short window, which a slow controller may miss).
    // Scans started from then on use it. User-interface thread.
    static void setReplyWindow(std::chrono::milliseconds window);
    static constexpr std::chrono::milliseconds kReplyWindow{1000};
    static constexpr std::chrono::milliseconds kQuickReplyWindow{250};

protected:
    bool onInitDialog() override;
    void onOK() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;

private:
    // The request last sent to the id being scanned, or the end of the scan: after the
    // last id, or at the id where the line was lost.
    enum class ScanState { IdentitySent, ProbeSent, KindSent, Finished, LineLost };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    // A line error means: no controller of the kind asked for answered. No box.
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;
    // The scan stops at the id it was asking and says so; the dialog stays open with what
    // was found. A box tells it as well when the line's errors are shown.
    void onLineLost(const serial::V24& port) override;
    // Moves to `state`: shows the scan position and sends the state's request.
    void enter(ScanState state);
    protocol::Request requestFor(ScanState state) const;
    void nextId();

    static inline std::chrono::milliseconds s_replyWindow = kReplyWindow;  // of the scans from now on

    std::string& m_paramDevice;
    std::string& m_paramModel;
    functions::AutodetectDisplay m_display{*this};
    std::string m_identification;
    std::uint8_t m_deviceId = 0;
    ScanState m_scanState = ScanState::IdentitySent;
};

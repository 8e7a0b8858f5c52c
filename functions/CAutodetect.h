#pragma once
// The auto-detection: scans device ids 0 to 15 for controllers of the numeric-form kinds
// (Irlend, Halvex) and of the letter form (Jostra), lists every answer, and writes the
// chosen device ("ID n") and its model name into the texts of the parameter dialog that
// opened it.

#include <cstdint>
#include <string>
#include <vector>

#include "FunctionDialog.h"
#include "protocol/ControllerRequests.h"

class CAutodetect : public functions::FunctionDialog {
public:
    // `parent` is the parameter dialog; `deviceText` and `modelText` are its texts.
    CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText);
    ~CAutodetect() override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;

private:
    // The request last sent to the id being scanned, or the end of the scan.
    enum class ScanState { IdentitySent, ProbeSent, KindSent, Finished };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;
    // Moves to `state`: shows the scan position and sends the state's request.
    void enter(ScanState state);
    protocol::Request requestFor(ScanState state) const;
    void nextId();
    void addEntry(const char* format, const std::string& text);
    // Up to `count` characters of the reply from `index`, stopping at a zero byte.
    std::string replyText(std::size_t index, std::size_t count) const;

    std::string& m_paramDevice;
    std::string& m_paramModel;
    std::string m_strSelected;
    std::string m_strStatus;
    std::string m_identification;
    std::vector<std::uint8_t> m_reply;
    std::uint8_t m_deviceId = 0;
    ScanState m_scanState = ScanState::IdentitySent;
};

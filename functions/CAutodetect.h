#pragma once
// The auto-detection: scans device ids 0 to 15 for controllers of the numeric-form kinds
// (Irlend, Halvex) and of the letter form (Jostra), lists every answer, and writes the
// chosen device ("ID n") and its model name into the texts of the parameter dialog that
// opened it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dialog.h"

class CAutodetect : public platform::Dialog {
public:
    // The dialog's template and the controls and texts a front end looks at.
    static constexpr unsigned kTemplateId = 148;
    static constexpr unsigned kIdcScanList = 233;
    static constexpr unsigned kIdcStatus = 234;
    static constexpr unsigned kIdcProgress = 235;
    // The status text once the scan is over.
    static constexpr unsigned kIdsScanFinished = 31038;

    // `parent` is the parameter dialog; `deviceText` and `modelText` are its texts.
    CAutodetect(platform::Handle parent, std::string& deviceText, std::string& modelText);
    ~CAutodetect() override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onDestroy() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    enum ScanState { kIdentitySent = 0, kProbeSent = 1, kKindSent = 2 };

    void onLineFrame();
    void onLineError(platform::LParam lParam);
    void showScanPosition();
    void SendNextRequest();
    void SendKindRequest();
    void NextId();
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
    int m_scanState = kIdentitySent;
};

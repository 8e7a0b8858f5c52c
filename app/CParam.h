#pragma once
// The parameter dialog: which device on the line the function windows talk to ("Pavona"
// or "ID n") and its model name, and the value the reset of the operator panel's
// passwords sends. OK stores device and model in the profile in one change (a device text
// other than "Pavona" or "ID 0" to "ID 15" is refused with a message first) and the value
// only when it is four digits; the auto-detect button fills device and model from a scan
// of the line.

#include <string>

#include "platform/Dialog.h"

class CParam : public platform::Dialog {
public:
    explicit CParam(platform::Handle parent = 0);
    ~CParam() override;

    // The texts the dialog shows and stores; the auto-detection writes them.
    std::string m_strDevice;
    std::string m_strModel;
    std::string m_strResetValue;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;
};

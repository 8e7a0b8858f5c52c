#pragma once
// The interface configuration dialog: which COM port the lines open, the device each COM
// number leads to, and whether the serial port shows its line errors. OK stores all in
// the profile; the serial port reads them the next time a line opens.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Dialog.h"
#include "platform/comm/SerialPortScan.h"

namespace serial {

class CKonfigSchnittStelle : public platform::Dialog {
public:
    // `systemRoots`: where the serial ports offered are looked up (a folder tree in tests).
    explicit CKonfigSchnittStelle(platform::Handle parent = 0, platform::comm::SystemRoots systemRoots = {});
    ~CKonfigSchnittStelle() override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;

private:
    void fillDeviceChoices();
    void storeDevicePaths();

    int m_bShowErrors = 0;
    std::uint16_t m_nPort;
    std::array<std::string, 4> m_devicePaths;
    platform::comm::SystemRoots m_systemRoots;
};

}  // namespace serial

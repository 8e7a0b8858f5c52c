#pragma once
// The transfer progress dialog: bytes transferred and the percentage of the total.
// Owners send it WM_TRANSFER_PROGRESS with the byte count.

#include <cstdint>

#include "platform/Dialog.h"

class CTransProg : public platform::Dialog {
public:
    explicit CTransProg(platform::Handle parent = 0);
    ~CTransProg() override;

    // The modeless dialog from its template, without parent.
    bool Create();
    void SetTotal(std::uint32_t total) { m_nTotal = total; }
    std::uint32_t total() const { return m_nTotal; }
    // Byte count to 0 and refresh; the percentage stays until the next progress message.
    void ResetCount();
    // Shows the dialog from a byte count of 0: created on first use, else reset.
    void Restart();
    // The bytes transferred so far (as WM_TRANSFER_PROGRESS), when the dialog exists.
    void Report(std::uint32_t count);
    // Hides the dialog when it exists.
    void Hide();

    std::uint32_t byteCount() const { return m_nCount; }
    std::uint8_t percentage() const { return m_nPercent; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    std::uint32_t m_nCount = 0;
    std::uint8_t m_nPercent = 0;
    std::uint32_t m_nTotal = 0;
};

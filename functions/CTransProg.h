#pragma once
// The transfer progress dialog: bytes transferred and the percentage of the total, a bar,
// and the time the rest will take at the pace so far. Owners send it WM_TRANSFER_PROGRESS
// with the byte count. Its Cancel button works only while the owner says the transfer
// can stop safely (SetCancel); the dialog itself never closes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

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
    // The pace for the time left is measured from here.
    void ResetCount();
    // Shows the dialog from a byte count of 0: created on first use, else reset.
    void Restart();
    // The bytes transferred so far (as WM_TRANSFER_PROGRESS), when the dialog exists.
    void Report(std::uint32_t count);
    // Hides the dialog when it exists.
    void Hide();
    // What Cancel (the button, Escape) does; an empty one disables the button, for a
    // stretch where stopping would leave the device in a bad state.
    void SetCancel(std::function<void()> cancel);

    std::uint32_t byteCount() const { return m_nCount; }
    std::uint8_t percentage() const { return m_nPercent; }
    // "1:05 left"; empty until the pace is known.
    const std::string& timeLeft() const { return m_strTimeLeft; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCancel() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void showBarAndCancel();

    std::uint32_t m_nCount = 0;
    std::uint8_t m_nPercent = 0;
    std::uint32_t m_nTotal = 0;
    std::string m_strTimeLeft;
    std::chrono::milliseconds m_started{0};
    std::function<void()> m_cancel;
};

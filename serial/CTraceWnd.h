#pragma once
// The trace window: a pop-up beside the main frame that shows the bytes received on the
// serial line as rows of hex and text (its receive channel), with a button that clears
// the rows and one that hides the window. Closing it only hides it; its owner shows it
// again and destroys it at the end.

#include "CChannelWnd.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/StaticText.h"

namespace serial {

class CTraceWnd : public platform::Window {
public:
    CTraceWnd();
    ~CTraceWnd() override;

    // Creates the window, shown, at (100, 50), 340 × 300, above `owner`, on `background`
    // (the main frame's pattern). True when done.
    bool Create(platform::Handle owner, const platform::Image& background);

    // Where the lines hand their records.
    CChannelWnd& channel() { return m_wndChannel; }

protected:
    bool onCreate() override;
    void onClose() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;

private:
    CChannelWnd m_wndChannel;
    platform::Button m_btnClear;
    platform::Button m_btnHide;
    platform::StaticText m_grpButtons;
};

}  // namespace serial

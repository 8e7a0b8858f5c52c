#pragma once
// The modeless function windows (FRAM access, password reset, the downloads): hidden
// child windows of the main frame, created on the heap. While one talks to the device
// the frame's idle flag is 0; on every way out it is set back to 1. A function ends by
// posting WM_CLOSE_FUNCTION to itself; the window is then destroyed and the object
// deletes itself, its line with it. When its line's port goes (WM_LINE_LOST) the
// function tells the technician once and ends.

#include <cstdint>

#include "platform/Window.h"

namespace functions {

class FunctionWindow : public platform::Window {
public:
    // Creates the hidden window as a child of `parent` (the main frame) and starts the
    // function. When that fails the window destroys and deletes itself: false then, and
    // the caller must not touch the object any more.
    bool Create(platform::Handle parent, std::uint8_t deviceAddress, int modelFamily);

protected:
    FunctionWindow() = default;

    // The function's first step (open the line, send the first request); false ends it.
    virtual bool onStart() = 0;

    // The function starts or stops talking to the device: the frame's idle flag follows.
    void SetBusy(bool busy);
    // Ends the function once the current message is handled.
    void EndFunction();

    void onDestroy() override;
    void postNcDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

    std::uint8_t m_byDeviceAddress = 0;
    int m_nModelFamily = 0;

private:
    bool onCreate() override;

    bool m_busy = false;
};

}  // namespace functions

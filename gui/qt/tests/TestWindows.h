#pragma once
// Small windows for the Qt backend's tests.

#include <functional>
#include <thread>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "platform/testing/RecordingDialog.h"

namespace platform::qt::testing {

// A hidden window that hands its user messages and timer ticks to the test.
class ProbeWindow : public Window {
public:
    std::function<LResult(std::uint32_t, WParam, LParam)> onUser;
    std::function<void(unsigned)> onTick;

    bool create() { return createWindow(WindowParams{}); }

protected:
    void onTimer(unsigned id) override {
        if (onTick) onTick(id);
    }
    LResult onMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
        return onUser ? onUser(message, wParam, lParam) : 0;
    }
};

// A dialog that records the notifications its controls send.
using platform::testing::RecordingDialog;

}  // namespace platform::qt::testing

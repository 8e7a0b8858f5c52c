#pragma once
// The modal function windows (auto-detection, events, self test, reference positions):
// dialogs that run on the stack, open their controller line when they start and take
// its messages as line events. When the dialog is destroyed its line goes with it, no
// further line message reaches it, and it reports that it ended.

#include "LineEvents.h"
#include "platform/Dialog.h"

namespace serial {
class V24;
}

namespace functions {

class FunctionDialog : public platform::Dialog, protected LineEvents {
public:
    using platform::Dialog::Dialog;

protected:
    // Reports that the dialogue has come to rest, its results shown (see FunctionStatus.h).
    void reportSettled();
    // The line's port has gone: the technician is told once and the dialog ends (Cancel).
    virtual void onLineLost(const serial::V24& port);

    void onDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
};

}  // namespace functions

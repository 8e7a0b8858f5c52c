#pragma once
// The modal function windows (auto-detection, events, self test, reference positions):
// dialogs that run on the stack, open their controller line when they start and hold
// their dialogue with it (Dialogue.h). When the dialog is destroyed its line goes with it,
// no further line message reaches it, and it reports that it ended.
//
// When the line's port goes while the dialogue waits for a reply, the technician is told
// once and the dialog ends (Cancel). When it goes after the dialogue has come to rest
// (its results on screen), the dialog stays open with what it shows: the technician is
// told once and the controls that talk to the device are disabled.

#include <cstdint>
#include <vector>

#include "Dialogue.h"
#include "platform/Dialog.h"

namespace serial {
class V24;
}

namespace functions {

class FunctionDialog : public platform::Dialog, protected Dialogue {
public:
    // `parent` 0: the main window owns the dialog.
    FunctionDialog(unsigned templateId, std::uint8_t deviceAddress, int modelFamily, platform::Handle parent = 0)
        : platform::Dialog(templateId, parent), Dialogue(deviceAddress, modelFamily) {}

protected:
    // Opens the dialog's controller line; false when its port cannot be opened: the
    // technician was told and the dialog ends.
    bool openLineOrEnd(const protocol::LineSetup& setup);
    // Reports that the dialogue has come to rest, its results shown (see FunctionStatus.h).
    void reportSettled();
    // The controls that talk to the device (disabled when the port goes at rest).
    virtual std::vector<unsigned> deviceControls() const { return {}; }
    // The line's port has gone (see above).
    virtual void onLineLost(const serial::V24& port);
    // Silences the line, shows the notice and ends the dialog with `result`.
    void finish(int result, const Notice& notice) override;

    void onDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    bool m_settled = false;  // the dialogue has come to rest once, its results shown
};

}  // namespace functions

#pragma once
// The modeless function windows (FRAM access, password reset, the downloads): hidden
// child windows of the main frame, created on the heap, that hold their dialogue with the
// device (Dialogue.h). While one talks to the device the frame's idle flag is 0; finish()
// sets it back to 1 and ends the function: the window is then destroyed and the object
// deletes itself, its line with it. When its line's port goes (WM_LINE_LOST) the function
// tells the technician once and ends.

#include <cstdint>

#include "Dialogue.h"
#include "platform/Window.h"

namespace functions {

class FunctionWindow : public platform::Window, protected Dialogue {
public:
    // Creates the hidden window as a child of `parent` (the main frame) and starts the
    // function. When that fails the window destroys and deletes itself: false then, and
    // the caller must not touch the object any more.
    bool Create(platform::Handle parent, std::uint8_t deviceAddress, int modelFamily);

protected:
    // `traceName` (the class's name) heads the window's debug trace lines, among them
    // "<name>::PostNcDestroy" written as the window goes.
    explicit FunctionWindow(const char* traceName) : Dialogue(0, 0), m_traceName(traceName) {}

    const char* traceName() const { return m_traceName; }

    // The function's first step (open the line, send the first request); false ends it.
    virtual bool onStart() = 0;

    // The function starts talking to the device: the frame's idle flag goes to 0.
    void SetBusy(bool busy);
    // Silences the line, shows the notice, sets the idle flag back and ends the function
    // once the current message is handled.
    void finish(int result, const Notice& notice) override;

    void onDestroy() override;
    void postNcDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    bool onCreate() override;

    const char* m_traceName;
    bool m_busy = false;
};

}  // namespace functions

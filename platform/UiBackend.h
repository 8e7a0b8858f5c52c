#pragma once
// The seam between the window layer and a window system. The headless backend runs the
// layer's loop on its own; the desktop backend runs it inside the window system's loop and
// mirrors windows as widgets.

#include <functional>

namespace platform {

class LoopDriver;
class Window;

class UiBackend {
public:
    virtual ~UiBackend() = default;

    // Called once when the application is set up, on the UI thread: the driver of its
    // queue, for this backend's loops. It lives as long as the application.
    virtual void attach(LoopDriver& loop) = 0;
    // Any thread: the application has new work (a post, a send, a thread that ended).
    virtual void wake() = 0;
    // UI thread: runs a (possibly nested) loop until done() is true. The loop calls
    // LoopDriver::processOne() for pending work and due timers, and runs idle processing.
    virtual void runLoop(const std::function<bool()>& done) = 0;

    // Window life and looks, so that a window system can show them. No-ops headless.
    virtual void windowCreated(Window&) {}
    virtual void windowDestroyed(Window&) {}
    virtual void windowChanged(Window&) {}
    virtual void invalidate(Window&) {}
    // The earliest timer deadline changed; the backend arms its own timer for it.
    virtual void timersChanged() {}
};

}  // namespace platform

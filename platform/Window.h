#pragma once
// A window object. Every window has a handle that is never reused in a run; messages go to
// handles, so a message to a window that is gone is dropped. Destroying a window destroys
// its children. A window whose object lives on the heap deletes itself in postNcDestroy().

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Image.h"
#include "Messages.h"
#include "Types.h"

namespace platform {

class DrawContext;

struct WindowParams {
    std::string text;   // caption or window name
    Handle parent = 0;  // a child window lives inside its parent and dies with it
    Handle owner = 0;   // an owned top-level window (a dialog) stays above its owner
    Rect rect;
    bool visible = false;
    unsigned id = 0;  // control or child id
};

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Registers the window, links it to its parent and runs onCreate(). When onCreate()
    // fails, the window is destroyed again (onDestroy() runs, postNcDestroy() does not:
    // the caller still owns the object) and create() returns false.
    bool createWindow(const WindowParams& params);
    // Destroys the window and its children: onDestroy() parent first, then children;
    // postNcDestroy() children first, then the parent. Safe to call when not created.
    void destroyWindow();

    Handle handle() const { return handle_; }
    bool exists() const { return handle_ != 0; }
    Window* parent() const;
    Handle parentHandle() const { return parent_; }
    Handle ownerHandle() const { return owner_; }
    const std::vector<Handle>& children() const { return children_; }
    unsigned id() const { return id_; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    bool isVisible() const { return visible_; }
    void show(bool visible = true);
    bool isEnabled() const { return enabled_; }
    void enable(bool enabled = true);
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& rect);
    // Asks the backend to repaint the window.
    void invalidate();
    // What a window class gives its windows: a background repeated from the client
    // area's origin (a pattern brush; empty: the system's window colour) and an icon.
    void setBackgroundPattern(Image pattern);
    const Image& backgroundPattern() const { return background_; }
    void setIcon(Image icon);
    const Image& icon() const { return icon_; }

    unsigned setTimer(unsigned timerId, unsigned periodMs);
    bool killTimer(unsigned timerId);

    // The message procedure: standard messages go to the virtual handlers below,
    // everything else to onMessage().
    virtual LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam);

    // Paints the client area (called by the backend, or by tests with a recording context).
    virtual void onPaint(DrawContext& dc);

    // What kind of window this is, for backends that show it ("frame", "dialog", "control"...).
    virtual const char* kind() const { return "window"; }

    // A user's close request (close box); sends msg::Close.
    void requestClose();

protected:
    // Return false to fail creation.
    virtual bool onCreate() { return true; }
    virtual void onDestroy() {}
    // Last call on a destroyed window; heap windows delete themselves here.
    virtual void postNcDestroy() {}
    virtual void onTimer(unsigned /*timerId*/) {}
    // Returns true when the command was handled.
    virtual bool onCommand(unsigned /*id*/, std::uint16_t /*code*/, Handle /*control*/) { return false; }
    virtual void onVScroll(std::uint16_t /*code*/, int /*position*/, Handle /*scrollBar*/) {}
    // Default: destroy the window.
    virtual void onClose() { destroyWindow(); }
    virtual LResult onMessage(std::uint32_t message, WParam wParam, LParam lParam);

    // Notifies a backend that observes this window that something it shows changed.
    void notifyChanged();
    // Sets something the window shows; the backend hears of it only when it changed.
    template <class T>
    void setShown(T& shown, const std::type_identity_t<T>& value) {
        if (shown == value) return;
        shown = value;
        notifyChanged();
    }
    // Creates the window as a bar of `frame` (its toolbar, its status bar): a visible
    // child with that id, placed by the frame.
    bool createBarOf(Window& frame, unsigned id);

private:
    void runDestroyHandlers();
    void releaseAfterDestroy();

    Handle handle_ = 0;
    Handle parent_ = 0;
    Handle owner_ = 0;
    std::vector<Handle> children_;
    unsigned id_ = 0;
    std::string text_;
    Rect rect_;
    Image background_;
    Image icon_;
    bool visible_ = false;
    bool enabled_ = true;
    bool destroying_ = false;
};

}  // namespace platform

/*
 * Creation gets a fresh handle from the Application, links the window into its parent's child list
 * and tells the backend. Destruction runs in two passes: onDestroy() down the tree while
 * everything is still registered, then release and postNcDestroy() bottom-up. Children are kept as
 * handles and looked up on each use. Every walk copies the list first, because handlers change it.
 */
#include "Window.h"

#include <algorithm>
#include <utility>

#include "Application.h"
#include "UiBackend.h"

namespace platform {

Window::Window() = default;

Window::~Window() {
    // An object that dies with its window still open (a dialog object leaving scope) takes
    // the window with it. The derived parts are already gone, so no handler of theirs runs.
    if (handle_ != 0 && Application::exists()) {
        // A copy, because each child's release erases it from children_.
        for (Handle child : std::vector<Handle>(children_)) {
            if (Window* w = Application::current().find(child)) w->destroyWindow();
        }
        releaseAfterDestroy();
    }
}

Window* Window::parent() const { return parent_ != 0 ? Application::current().find(parent_) : nullptr; }

bool Window::createWindow(const WindowParams& params) {
    if (handle_ != 0) return false;
    Application& app = Application::current();
    Window* parentWindow = params.parent != 0 ? app.find(params.parent) : nullptr;
    // A parent handle that finds no window fails before anything is registered.
    if (params.parent != 0 && parentWindow == nullptr) return false;

    handle_ = app.registerWindow(*this);
    parent_ = params.parent;
    owner_ = params.owner;
    id_ = params.id;
    text_ = params.text;
    rect_ = params.rect;
    visible_ = false;
    enabled_ = true;
    destroying_ = false;
    if (parentWindow != nullptr) parentWindow->children_.push_back(handle_);
    app.backend().windowCreated(*this);

    if (!onCreate()) {
        runDestroyHandlers();
        // As in destroyWindow(), the handle may already be 0 once the handlers ran; only a still
        // registered window is released.
        if (handle_ != 0) releaseAfterDestroy();
        return false;
    }
    if (params.visible) show(true);
    return true;
}

void Window::runDestroyHandlers() {
    // Set before onDestroy() runs, so a destroyWindow() call from inside a handler returns at once
    // instead of recursing.
    destroying_ = true;
    windowProc(msg::Destroy, 0, 0);
    for (Handle child : std::vector<Handle>(children_)) {
        Window* w = Application::current().find(child);
        // Children already in their destroy pass are skipped, so each onDestroy() runs once.
        if (w != nullptr && !w->destroying_) w->runDestroyHandlers();
    }
}

void Window::releaseAfterDestroy() {
    Application& app = Application::current();
    // Depth-first: each child is released and gets postNcDestroy() right after, so a heap child
    // may delete itself before its parent is unregistered.
    for (Handle child : std::vector<Handle>(children_)) {
        if (Window* w = app.find(child)) {
            w->releaseAfterDestroy();
            w->postNcDestroy();
        }
    }
    if (Window* p = parent()) std::erase(p->children_, handle_);
    app.backend().windowDestroyed(*this);
    app.unregisterWindow(handle_);
    handle_ = 0;
    parent_ = 0;
    children_.clear();
    visible_ = false;
}

void Window::destroyWindow() {
    // Not created, or already inside its own destroy pass: nothing to do.
    if (handle_ == 0 || destroying_) return;
    runDestroyHandlers();
    if (handle_ == 0) return;  // a destroy handler finished the job
    releaseAfterDestroy();
    // No member may be touched after this call, since a heap window deletes itself here.
    postNcDestroy();  // may delete this
}

void Window::setText(const std::string& text) { setShown(text_, text); }

void Window::show(bool visible) { setShown(visible_, visible); }

void Window::enable(bool enabled) { setShown(enabled_, enabled); }

void Window::setRect(const Rect& rect) { setShown(rect_, rect); }

void Window::setBackgroundPattern(Image pattern) {
    background_ = std::move(pattern);
    notifyChanged();
}

void Window::setIcon(Image icon) {
    icon_ = std::move(icon);
    notifyChanged();
}

void Window::invalidate() {
    if (handle_ != 0) Application::current().backend().invalidate(*this);
}

void Window::notifyChanged() {
    if (handle_ != 0) Application::current().backend().windowChanged(*this);
}

bool Window::createBarOf(Window& frame, unsigned id) {
    WindowParams params;
    params.parent = frame.handle();
    params.id = id;
    params.visible = true;
    return createWindow(params);
}

unsigned Window::setTimer(unsigned timerId, unsigned periodMs) {
    return handle_ != 0 ? Application::current().setTimer(handle_, timerId, periodMs) : 0;
}

bool Window::killTimer(unsigned timerId) { return handle_ != 0 && Application::current().killTimer(handle_, timerId); }

void Window::requestClose() {
    if (handle_ != 0) Application::current().send(handle_, msg::Close, 0, 0);
}

LResult Window::windowProc(std::uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case msg::Destroy: onDestroy(); return 0;
    case msg::Timer: onTimer(static_cast<unsigned>(wParam)); return 0;
    case msg::Command: return onCommand(commandId(wParam), commandCode(wParam), static_cast<Handle>(lParam)) ? 1 : 0;
    case msg::VScroll:
        // The low 16 bits of wParam are the scroll code and the bits above them the position:
        // 0x00250005 gives code 5, position 37.
        onVScroll(static_cast<std::uint16_t>(wParam & 0xFFFFu), static_cast<int>(wParam >> 16),
                  static_cast<Handle>(lParam));
        return 0;
    case msg::Close: onClose(); return 0;
    default: return onMessage(message, wParam, lParam);
    }
}

void Window::onPaint(DrawContext&) {}

LResult Window::onMessage(std::uint32_t, WParam, LParam) { return 0; }

}  // namespace platform

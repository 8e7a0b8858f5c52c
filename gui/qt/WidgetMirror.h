#pragma once
// The widget that shows one window of the layer. The window object is the truth: refresh()
// copies its state into the widget, and user input on the widget goes back to the window
// through its user...() calls. The mirror keeps the window's handle, never a pointer, so
// input that arrives after the window is gone is dropped.

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/Application.h"
#include "platform/Window.h"

namespace platform::qt {

// The property that names, on a widget, the handle of the window it shows.
inline constexpr const char* kHandleProperty = "zolvaneHandle";

class WidgetMirror {
public:
    explicit WidgetMirror(Handle handle) : handle_(handle) {}
    // The widget goes with the mirror; later, since the user input that destroyed the
    // window may still be running in one of the widget's signals.
    virtual ~WidgetMirror() {
        if (widget_ != nullptr) {
            widget_->hide();
            widget_->deleteLater();
        }
    }
    WidgetMirror(const WidgetMirror&) = delete;
    WidgetMirror& operator=(const WidgetMirror&) = delete;

    Handle handle() const { return handle_; }
    QWidget* widget() const { return widget_; }
    // Where the widgets of child controls go.
    virtual QWidget* childArea() const { return widget(); }
    // Copies the window's state (apart from visibility and enable state) into the widget.
    virtual void refresh(Window& window) = 0;
    // Repaints what the window draws itself.
    virtual void repaint() {
        if (widget_ != nullptr) widget_->update();
    }

protected:
    void setWidget(QWidget* widget) {
        widget_ = widget;
        widget->setProperty(kHandleProperty, QVariant::fromValue(handle_));
    }
    // The receiver of the widget's signals: connections end with the mirror.
    QObject* context() { return &context_; }
    // The live window, or null when it is gone.
    template <class T>
    T* model() const {
        return Application::exists() ? dynamic_cast<T*>(Application::current().find(handle_)) : nullptr;
    }
    // After user input: the layer gets a processing round (idle updates follow the input).
    static void inputHandled() {
        if (Application::exists()) Application::current().wakeUp();
    }

private:
    Handle handle_;
    QPointer<QWidget> widget_;
    QObject context_;
};

}  // namespace platform::qt

#pragma once
// Keeps the keyboard with the window that may take input: after a message box it goes back
// to the window that had it before (or, when that is gone or blocked, to the innermost
// open dialog), and a click on a window that a modal dialog has disabled hands it straight
// back to that dialog, as the window system of the desktop tool's origin does. Without a
// window manager nothing else would give the keyboard back at all.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::qt {

class QtBackend;

class KeyboardKeeper final : public QObject {
public:
    // Watches the application's window activations while it lives.
    explicit KeyboardKeeper(const QtBackend& backend);
    ~KeyboardKeeper() override;

    // The Qt window of the newest enabled, visible top-level window of the layer; null when none.
    QWidget* innermostWindow() const;
    // After a box: the keyboard to `before` when it can still take it, else to the innermost window.
    void giveBack(const QPointer<QWidget>& before) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void activate(QWidget* window);

    const QtBackend& backend_;
};

}  // namespace platform::qt

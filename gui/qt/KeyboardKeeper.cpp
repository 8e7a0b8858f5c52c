/*
 * Implements the keeper as an application-wide event filter. The innermost usable window is found
 * by scanning the application's top-level windows from the back. Activation goes to it on request
 * after a box, or, deferred, whenever a disabled window gets activated.
 */
#include "KeyboardKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "QtBackend.h"
#include "platform/Application.h"
#include "platform/Window.h"

namespace platform::qt {

KeyboardKeeper::KeyboardKeeper(const QtBackend& backend) : backend_(backend) {
    QApplication::instance()->installEventFilter(this);
}

// At shutdown the application object may already be gone, and removing the filter would then
// dereference null.
KeyboardKeeper::~KeyboardKeeper() {
    if (QApplication::instance() != nullptr) QApplication::instance()->removeEventFilter(this);
}

QWidget* KeyboardKeeper::innermostWindow() const {
    if (!Application::exists()) return nullptr;
    const std::vector<Window*> windows = Application::current().topLevelWindows();
    // From the back of the list: the first window that exists, is enabled and has a visible,
    // enabled Qt window wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window* window = *it;
        if (!window->exists() || !window->isEnabled()) continue;
        QWidget* widget = backend_.widgetFor(window->handle());
        if (widget != nullptr && widget->window()->isVisible() && widget->window()->isEnabled())
            return widget->window();
    }
    return nullptr;
}

void KeyboardKeeper::giveBack(const QPointer<QWidget>& before) const {
    // The QPointer turns null once its widget is destroyed, so a closed window falls through to
    // the innermost one.
    QWidget* target = before;
    if (target == nullptr || !target->isVisible() || !target->isEnabled()) target = innermostWindow();
    activate(target);
}

void KeyboardKeeper::activate(QWidget* window) {
    if (window == nullptr) return;
    window->raise();
    window->activateWindow();
}

bool KeyboardKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A window that waits for its modal dialog: the dialog takes the keyboard, once the
        // activation in progress is over.
        if (widget != nullptr && widget->isWindow() && !widget->isEnabled()) {
            QTimer::singleShot(0, this, [this] { activate(innermostWindow()); });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt

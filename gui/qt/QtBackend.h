#pragma once
// The window layer on Qt6 Widgets. The layer's queue runs inside Qt's event loop: a wake
// from any thread posts a Qt event, and the UI thread then runs the layer's messages,
// its due timers and, once the queue is empty, its idle processing. A single-shot Qt timer
// is armed for the layer's next timer deadline, so nothing polls. Nested loops of the
// layer (modal dialogs, message boxes) are nested Qt event loops.
//
// Every window of the layer gets a widget that mirrors it: frames, dialogs and other
// top-level windows become Qt windows, controls the matching Qt widgets, placed from their
// template rectangles in dialog units.

#include <QFont>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "DialogUnits.h"
#include "platform/UiBackend.h"
#include "platform/Types.h"

class QEventLoop;
class QWidget;

namespace platform {
class Application;
}

namespace platform::qt {

class KeyboardKeeper;
class WidgetMirror;

class QtBackend final : public UiBackend {
public:
    // Needs the QApplication to exist already. `dialogFont` is the font of dialogs and their
    // controls; dialog units are measured with it.
    explicit QtBackend(const QFont& dialogFont);
    ~QtBackend() override;

    void attach(LoopDriver& loop) override;
    void wake() override;
    void runLoop(const std::function<bool()>& done) override;

    void windowCreated(Window& window) override;
    void windowDestroyed(Window& window) override;
    void windowChanged(Window& window) override;
    void invalidate(Window& window) override;
    void timersChanged() override;

    // The widget that shows a window (null when it has none), for the shell and for tests.
    QWidget* widgetFor(Handle window) const;
    const DialogUnits& dialogUnits() const { return units_; }
    // Where the keyboard goes back to after a message box (see KeyboardKeeper).
    const KeyboardKeeper& keyboard() const { return *keyboard_; }
    const QFont& dialogFont() const { return font_; }

private:
    struct ActiveLoop {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };

    // One processing round on the UI thread: messages, due timers, then idle work.
    void processRound();
    void quitFinishedLoops();
    void armTimer();
    std::unique_ptr<WidgetMirror> makeMirror(Window& window);
    void showTopLevel(Window& window, QWidget& widget);

    Application* app_ = nullptr;
    LoopDriver* loop_ = nullptr;  // the queue of app_
    QFont font_;
    DialogUnits units_;
    DialogUnits pixels_ = DialogUnits::pixels();
    std::unique_ptr<QObject> receiver_;
    QTimer timer_;
    std::atomic<bool> wakePending_{false};
    std::vector<ActiveLoop> loops_;
    std::unordered_map<Handle, std::unique_ptr<WidgetMirror>> mirrors_;
    std::unique_ptr<KeyboardKeeper> keyboard_;
};

}  // namespace platform::qt

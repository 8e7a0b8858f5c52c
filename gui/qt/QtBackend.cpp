#include "QtBackend.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "KeyboardKeeper.h"
#include "Mirrors.h"
#include "WidgetMirror.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Control.h"
#include "platform/Dialog.h"
#include "platform/FrameWindow.h"
#include "platform/LoopDriver.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"

namespace platform::qt {
namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Receives the wake events on the UI thread.
class WakeReceiver final : public QObject {
public:
    explicit WakeReceiver(std::function<void()> onWake) : onWake_(std::move(onWake)) {}
    bool event(QEvent* event) override {
        if (event->type() != kWakeEvent) return QObject::event(event);
        onWake_();
        return true;
    }

private:
    std::function<void()> onWake_;
};

// A round gives the window system its turn after this long, even with work left.
constexpr auto kRoundBudget = std::chrono::milliseconds(20);

// A dialog centred on an owner smaller than itself, near the screen's edge, would open
// partly off the screen: it is moved back onto the screen it opens on.
void keepOnScreen(QWidget& widget) {
    const QScreen* screen = QGuiApplication::screenAt(widget.geometry().center());
    if (screen == nullptr) screen = widget.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize size = widget.frameGeometry().size();
    const int x = std::max(area.left(), std::min(widget.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(widget.y(), area.bottom() + 1 - size.height()));
    if (QPoint(x, y) != widget.pos()) widget.move(x, y);
}

// The nearest Qt font to a control's font: the face if installed, else any of its pitch.
QFont toQFont(const Font& font, const QFont& base) {
    QFont result(base);
    if (!font.face.empty()) result.setFamily(QString::fromStdString(font.face));
    if (font.fixedPitch) {
        result.setStyleHint(QFont::TypeWriter);
        result.setFixedPitch(true);
        if (font.face.empty() || !QFontInfo(result).fixedPitch()) result.setFamily(QStringLiteral("monospace"));
    }
    if (font.height > 0) result.setPixelSize(font.height);
    result.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    return result;
}

}  // namespace

QtBackend::QtBackend(const QFont& dialogFont) : font_(dialogFont), units_(dialogFont) {
    receiver_ = std::make_unique<WakeReceiver>([this] { processRound(); });
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, receiver_.get(), [this] { processRound(); });
    keyboard_ = std::make_unique<KeyboardKeeper>(*this);
}

QtBackend::~QtBackend() {
    keyboard_.reset();
    timer_.stop();
    mirrors_.clear();
}

void QtBackend::attach(LoopDriver& loop) {
    loop_ = &loop;
    app_ = &loop.application();
}

void QtBackend::wake() {
    if (!wakePending_.exchange(true)) QCoreApplication::postEvent(receiver_.get(), new QEvent(kWakeEvent));
}

void QtBackend::processRound() {
    wakePending_.store(false);
    // A wake that arrives after the application is gone finds nothing to do.
    if (app_ == nullptr || !Application::exists() || &Application::current() != app_) return;
    const auto start = std::chrono::steady_clock::now();
    bool workLeft = false;
    for (;;) {
        // The innermost loop ends before anything else runs in it, as a modal loop does.
        if (!loops_.empty() && (*loops_.back().done)()) {
            workLeft = loop_->hasPendingMessages();
            break;
        }
        if (!loop_->processOne()) break;
        if (std::chrono::steady_clock::now() - start > kRoundBudget) {
            workLeft = true;
            break;
        }
    }
    if (workLeft) {
        wake();
    } else {
        loop_->runIdle();
    }
    quitFinishedLoops();
    armTimer();
}

void QtBackend::quitFinishedLoops() {
    for (const ActiveLoop& active : loops_) {
        if ((*active.done)()) active.loop->quit();
    }
}

void QtBackend::armTimer() {
    if (app_ == nullptr || !app_->clock().isReal()) return;
    const auto due = loop_->nextTimerDue();
    if (!due) {
        timer_.stop();
        return;
    }
    const auto delay = std::max(std::chrono::milliseconds(0), *due - app_->clock().now());
    timer_.start(static_cast<int>(std::min<long long>(delay.count(), 24LL * 3600 * 1000)));
}

void QtBackend::timersChanged() { armTimer(); }

void QtBackend::runLoop(const std::function<bool()>& done) {
    if (done()) return;
    QEventLoop loop;
    loops_.push_back({&loop, &done});
    wake();  // the queue may hold work already
    loop.exec();
    loops_.pop_back();
    // The loop outside looks at its own end and at what is left in the queue.
    wake();
}

std::unique_ptr<WidgetMirror> QtBackend::makeMirror(Window& window) {
    if (auto* frame = dynamic_cast<FrameWindow*>(&window)) return makeFrameMirror(*frame);
    if (auto* dialog = dynamic_cast<Dialog*>(&window)) return makeDialogMirror(*dialog, units_);
    const auto parent = mirrors_.find(window.parentHandle());
    WidgetMirror* parentMirror = parent != mirrors_.end() ? parent->second.get() : nullptr;
    if (auto* control = dynamic_cast<Control*>(&window)) {
        // A dialog's controls come from its template; other windows place theirs in pixels.
        const bool inDialog = dynamic_cast<Dialog*>(Application::current().find(window.parentHandle())) != nullptr;
        return parentMirror != nullptr
                   ? makeControlMirror(*control, parentMirror->childArea(), inDialog ? units_ : pixels_)
                   : nullptr;
    }
    if (auto* toolBar = dynamic_cast<ToolBar*>(&window)) {
        return parentMirror != nullptr ? makeToolBarMirror(*toolBar, *parentMirror) : nullptr;
    }
    if (auto* statusBar = dynamic_cast<StatusBar*>(&window)) {
        return parentMirror != nullptr ? makeStatusBarMirror(*statusBar, *parentMirror) : nullptr;
    }
    // Any other window: a child area of its parent (the trace window's channel, hidden
    // line windows), or a window of its own (the trace window).
    return makeWindowMirror(window, parentMirror != nullptr ? parentMirror->childArea() : nullptr);
}

void QtBackend::windowCreated(Window& window) {
    auto mirror = makeMirror(window);
    if (mirror == nullptr) return;
    if (mirror->widget()->isWindow()) mirror->widget()->setFont(font_);
    mirrors_[window.handle()] = std::move(mirror);
    windowChanged(window);
}

void QtBackend::windowDestroyed(Window& window) {
    const auto it = mirrors_.find(window.handle());
    if (it == mirrors_.end()) return;
    // Taken out first: destroying the widget may re-enter the backend.
    auto mirror = std::move(it->second);
    mirrors_.erase(it);
    mirror.reset();
    if (app_ != nullptr) wake();
}

void QtBackend::windowChanged(Window& window) {
    const auto it = mirrors_.find(window.handle());
    if (it == mirrors_.end()) return;
    WidgetMirror& mirror = *it->second;
    QWidget* widget = mirror.widget();
    if (widget == nullptr) return;
    mirror.refresh(window);
    widget->setEnabled(window.isEnabled());
    if (const auto* control = dynamic_cast<const Control*>(&window); control != nullptr && control->font()) {
        widget->setFont(toQFont(*control->font(), widget->font()));
    }
    if (widget->isWindow()) {
        if (window.isVisible() && !widget->isVisible()) {
            showTopLevel(window, *widget);
        } else if (!window.isVisible() && widget->isVisible()) {
            widget->hide();
        }
    } else if (widget->isVisibleTo(widget->parentWidget()) != window.isVisible()) {
        widget->setVisible(window.isVisible());
    }
}

void QtBackend::showTopLevel(Window& window, QWidget& widget) {
    // An owned or parented window stays above its owner and opens centred on it.
    const Handle ownerHandle = window.ownerHandle() != 0 ? window.ownerHandle() : window.parentHandle();
    QWidget* owner = widgetFor(ownerHandle);
    if (owner != nullptr) owner = owner->window();
    const bool placed = widget.property("zolvanePlaced").toBool();
    if (!placed) {
        widget.setProperty("zolvanePlaced", true);
        auto* dialog = dynamic_cast<Dialog*>(&window);
        const bool centred = dialog != nullptr && dialog->dialogTemplate() != nullptr &&
                             (dialog->dialogTemplate()->style & kResDialogCentered) != 0;
        if (centred) {
            const QRect area = owner != nullptr && owner->isVisible()
                                   ? owner->frameGeometry()
                                   : (widget.screen() != nullptr ? widget.screen()->availableGeometry() : QRect());
            if (area.isValid()) {
                QRect frame(QPoint(0, 0), widget.size());
                frame.moveCenter(area.center());
                widget.move(frame.topLeft());
            }
        } else if (dialog != nullptr && owner != nullptr) {
            widget.move(owner->geometry().topLeft() +
                        QPoint(units_.x(window.rect().left), units_.y(window.rect().top)));
        }
        if (dialog != nullptr) keepOnScreen(widget);
    }
    if (owner != nullptr && owner != &widget) {
        widget.winId();
        owner->winId();
        if (widget.windowHandle() != nullptr) widget.windowHandle()->setTransientParent(owner->windowHandle());
    }
    widget.show();
    widget.activateWindow();
}

void QtBackend::invalidate(Window& window) {
    const auto it = mirrors_.find(window.handle());
    if (it != mirrors_.end()) it->second->repaint();
}

QWidget* QtBackend::widgetFor(Handle window) const {
    const auto it = mirrors_.find(window);
    return it != mirrors_.end() ? it->second->widget() : nullptr;
}

}  // namespace platform::qt
